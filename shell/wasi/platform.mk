# ---- WASI: the programs as WebAssembly modules, run under Node ----
#   make wasi        build-wasi/binglyph.wasm, glyphbin.wasm, glyphpack.wasm,
#                    glyphunpack.wasm and run-wasi
#   make test-wasi   the cases of shell/wasi/cases.txt, run by the test
#                    programs of $(BUILD) on the .wasm files through run-wasi,
#                    glyphpack.wasm against $(BUILD)'s glyphpack, and the line
#                    kernel tests built for WebAssembly
#   make test-wasi-large  4 GiB + 6 bytes through glyphpack.wasm and
#                    glyphunpack.wasm (minutes; 4 GiB of disk)
#   make web         build-wasi/glyph-converters-<version>.html, the page
#   make test-web    the page in headless Chromium against the programs of $(BUILD)
#   make test-web-large  results of 350 MiB to 1 GiB through the page (minutes;
#                    some 6 GiB in the temporary folder)
#   make bench-web   a 50 MB paste against the same text opened, in the page
#   make bench-wasi  256 MiB through run-wasi and the Linux programs
WASI_BUILD ?= build-wasi
WASI_PAGE := $(WASI_BUILD)/glyph-converters-$(VERSION).html

.PHONY: wasi test-wasi test-wasi-large web test-web test-web-large bench-web bench-wasi clean-wasi tools-wasi tools-web

# What the builds need: clang 14 for wasm32-wasi, its linker, llvm's ar,
# the C library, the C++ headers and the compiler's builtins; Node builds
# the page.
WASI_TOOLS := cmake=cmake clang++-14=clang-14 wasm-ld-14=lld-14 llvm-ar-14=llvm-14 \
  llvm-ranlib-14=llvm-14 /usr/include/wasm32-wasi/stdio.h=wasi-libc \
  /usr/lib/llvm-14/include/wasm32-wasi/c++/v1=libc++-14-dev-wasm32 \
  /usr/lib/llvm-14/lib/wasm32-wasi/libc++abi.a=libc++abi-14-dev-wasm32 \
  /usr/lib/llvm-14/lib/clang/*/lib/wasi/libclang_rt.builtins-wasm32.a=libclang-rt-14-dev-wasm32

RELEASE_TOOLS += $(WASI_TOOLS) node=nodejs

tools-wasi:
	$(call require_tools,make wasi,shell/wasi/ci.sh,$(WASI_TOOLS))

tools-web:
	$(call require_tools,make web,shell/wasi/ci.sh,$(WASI_TOOLS) node=nodejs)

$(WASI_BUILD)/CMakeCache.txt:
	cmake -S . -B $(WASI_BUILD) -DCMAKE_TOOLCHAIN_FILE=shell/wasi/toolchain.cmake \
	  -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF

wasi: tools-wasi $(WASI_BUILD)/CMakeCache.txt
	$(call cmake_build,$(WASI_BUILD),--target wasi_programs)

test-wasi: wasi build
	$(call cmake_build,$(WASI_BUILD),--target wasi_kernel_test glyph_web glyph_web_portable)
	bash shell/wasi/run_tests.sh $(BUILD) $(WASI_BUILD) $(JOBS)

test-wasi-large: wasi
	cd $(WASI_BUILD) && ctest --output-on-failure -L large

web: tools-web $(WASI_BUILD)/CMakeCache.txt
	$(call cmake_build,$(WASI_BUILD),--target web_page)

test-web: web programs
	sh shell/wasi/web/test_page.sh $(WASI_PAGE) $(BUILD)

test-web-large: web programs
	sh shell/wasi/web/test_page.sh $(WASI_PAGE) $(BUILD) large

bench-web: web programs
	sh shell/wasi/web/test_page.sh $(WASI_PAGE) $(BUILD) bench

bench-wasi: wasi programs
	sh shell/wasi/bench.sh $(BUILD) $(WASI_BUILD)

clean-wasi:
	rm -rf $(WASI_BUILD)
