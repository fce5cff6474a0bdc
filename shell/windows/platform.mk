# ---- Windows: the programs cross-built with mingw-w64, tested under Wine ----
#   make windows           build-windows/binglyph.exe and glyphbin.exe (static)
#   make package-windows   build-windows/glyph-converters-<version>-win64.zip
#   make test-windows      the cases of shell/windows/cases.txt, run by the
#                          test programs of $(BUILD) on the .exe files
#   make test-windows-large  glyphpack and glyphunpack on 4 GiB + 6 bytes
#                          (large_cases.txt; a minute, 4 GiB of disk)
WINDOWS_BUILD ?= build-windows

.PHONY: windows package-windows test-windows test-windows-large bench-windows clean-windows tools-windows

# What the build needs: Debian's mingw-w64 compiler for 64-bit Windows.
WINDOWS_TOOLS := cmake=cmake x86_64-w64-mingw32-g++=g++-mingw-w64-x86-64
RELEASE_TOOLS += $(WINDOWS_TOOLS)

tools-windows:
	$(call require_tools,make windows,shell/windows/ci.sh,$(WINDOWS_TOOLS))

$(WINDOWS_BUILD)/CMakeCache.txt:
	cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_TOOLCHAIN_FILE=shell/windows/toolchain.cmake \
	  -DCMAKE_BUILD_TYPE=Release

windows: tools-windows $(WINDOWS_BUILD)/CMakeCache.txt
	$(call cmake_build,$(WINDOWS_BUILD))

package-windows: windows
	cd $(WINDOWS_BUILD) && cpack -G ZIP

test-windows: package-windows build
	bash shell/windows/run_tests.sh $(BUILD) $(WINDOWS_BUILD) $(JOBS)

test-windows-large: windows build
	bash shell/windows/run_tests.sh $(BUILD) $(WINDOWS_BUILD) $(JOBS) shell/windows/large_cases.txt

# A 1 GiB encode and decode, pack and unpack under Wine next to the Linux
# build, base64 and sha256sum.
bench-windows: windows programs
	sh shell/windows/bench.sh $(BUILD) $(WINDOWS_BUILD)

clean-windows:
	rm -rf $(WINDOWS_BUILD)
