# ---- WASI: the programs as WebAssembly modules, run under Node ----
#   make wasi        build-wasi/binglyph.wasm, glyphbin.wasm and run-wasi
#   make test-wasi   the cases of shell/wasi/cases.txt, run by the test
#                    programs of $(BUILD) on the .wasm files through run-wasi
#                    and the line kernel tests built for WebAssembly
#   make web         build-wasi/glyph-converters-<version>.html, the page
#   make test-web    the page in headless Chromium against the programs of $(BUILD)
#   make bench-wasi  256 MiB through run-wasi and the Linux programs
WASI_BUILD ?= build-wasi
WASI_VERSION := $(shell sed -n 's/^project.glyph_converters VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
WASI_PAGE := $(WASI_BUILD)/glyph-converters-$(WASI_VERSION).html

.PHONY: wasi test-wasi web test-web bench-wasi clean-wasi

$(WASI_BUILD)/CMakeCache.txt:
	cmake -S . -B $(WASI_BUILD) -DCMAKE_TOOLCHAIN_FILE=shell/wasi/toolchain.cmake \
	  -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF

wasi: $(WASI_BUILD)/CMakeCache.txt
	$(call cmake_build,$(WASI_BUILD),--target binglyph glyphbin)

test-wasi: wasi build
	$(call cmake_build,$(WASI_BUILD),--target wasi_kernel_test glyph_web glyph_web_portable)
	bash shell/wasi/run_tests.sh $(BUILD) $(WASI_BUILD) $(JOBS)

web: $(WASI_BUILD)/CMakeCache.txt
	$(call cmake_build,$(WASI_BUILD),--target web_page)

test-web: web programs
	sh shell/wasi/web/test_page.sh $(WASI_PAGE) $(BUILD)

bench-wasi: wasi programs
	sh shell/wasi/bench.sh $(BUILD) $(WASI_BUILD)

clean-wasi:
	rm -rf $(WASI_BUILD)
