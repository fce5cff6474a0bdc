# ---- WASI: the programs as WebAssembly modules, run under Node ----
#   make wasi        build-wasi/binglyph.wasm, glyphbin.wasm and run-wasi
#   make test-wasi   the tests of shell/wasi/wasi_cases.txt, through run-wasi
#   make web         build-wasi/glyph-converters-<version>.html, the page
#   make test-web    the page in headless Chromium against the Linux programs
#   make bench-wasi  256 MiB through run-wasi and the Linux programs
WASI_BUILD ?= build-wasi
WASI_TEST_BUILD ?= build-wasi-tests
WASI_JOBS ?= $(or $(JOBS),$(shell nproc))
WASI_CASES := shell/wasi/wasi_cases.txt
WASI_PROGRAMS := $(abspath $(WASI_BUILD))
WASI_RUN = $(shell sed -n 's/^run //p' $(WASI_CASES) | paste -sd'|' -)
WASI_VERSION := $(shell sed -n 's/^project.glyph_converters VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
WASI_PAGE := $(WASI_BUILD)/glyph-converters-$(WASI_VERSION).html
WASI_LEAVE_OUT = $(shell sed -n 's/^leave-out //p' $(WASI_CASES) | paste -sd'|' -)

.PHONY: wasi test-wasi web test-web bench-wasi clean-wasi

$(WASI_BUILD)/CMakeCache.txt:
	cmake -S . -B $(WASI_BUILD) -DCMAKE_TOOLCHAIN_FILE=shell/wasi/wasi_toolchain.cmake \
	  -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF

wasi: $(WASI_BUILD)/CMakeCache.txt
	cmake --build $(WASI_BUILD) --parallel $(WASI_JOBS) --target binglyph glyphbin

# The Linux test programs, pointed at the .wasm files, start them through
# run-wasi; only the cases that have a meaning under WASI are selected.
test-wasi: wasi
	cmake -S . -B $(WASI_TEST_BUILD) -DCMAKE_BUILD_TYPE=Release \
	  -DGLYPH_TEST_BINGLYPH=$(WASI_PROGRAMS)/binglyph.wasm \
	  -DGLYPH_TEST_GLYPHBIN=$(WASI_PROGRAMS)/glyphbin.wasm
	cmake --build $(WASI_TEST_BUILD) --parallel $(WASI_JOBS) --target end_to_end_test fault_injection_test
	cd $(WASI_TEST_BUILD) && GLYPH_TEST_LAUNCHER=$(WASI_PROGRAMS)/run-wasi \
	  ctest --output-on-failure --no-tests=error --parallel $(WASI_JOBS) -R '$(WASI_RUN)' -E '$(WASI_LEAVE_OUT)'
	@sh tests/skip_reasons.sh $(WASI_TEST_BUILD)

web: $(WASI_BUILD)/CMakeCache.txt
	cmake --build $(WASI_BUILD) --parallel $(WASI_JOBS) --target web_page

# Round trips through the page, compared with the Linux programs of $(BUILD).
test-web: web programs
	sh shell/wasi/web/test_page.sh $(WASI_PAGE) $(BUILD)

bench-wasi: wasi programs
	sh shell/wasi/bench_wasi.sh $(BUILD) $(WASI_BUILD)

clean-wasi:
	rm -rf $(WASI_BUILD) $(WASI_TEST_BUILD)
