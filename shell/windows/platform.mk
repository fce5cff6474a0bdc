# ---- Windows: the programs cross-built with mingw-w64, tested under Wine ----
#   make windows           build-windows/binglyph.exe and glyphbin.exe (static)
#   make package-windows   build-windows/glyph-converters-<version>-win64.zip
#   make test-windows      the tests of tests/windows_cases.txt, under Wine
WINDOWS_BUILD ?= build-windows
WINDOWS_TEST_BUILD ?= build-windows-tests
WINDOWS_CASES := tests/windows_cases.txt
WINDOWS_PROGRAMS := $(abspath $(WINDOWS_BUILD))
# Wine keeps its own prefix in the test build folder; its first start
# creates it (some 20 s).
WINDOWS_WINE := WINEPREFIX=$(abspath $(WINDOWS_TEST_BUILD))/wine-prefix WINEDEBUG=-all
WINDOWS_RUN = $(shell sed -n 's/^run //p' $(WINDOWS_CASES) | paste -sd'|' -)
WINDOWS_LEAVE_OUT = $(shell sed -n 's/^leave-out //p' $(WINDOWS_CASES) | paste -sd'|' -)

.PHONY: windows package-windows test-windows

$(WINDOWS_BUILD)/CMakeCache.txt:
	cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
	  -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF

windows: $(WINDOWS_BUILD)/CMakeCache.txt
	cmake --build $(WINDOWS_BUILD) --parallel 6

package-windows: windows
	cd $(WINDOWS_BUILD) && cpack -G ZIP

# The Linux test programs, pointed at the .exe files, start them through
# wine; only the cases that have a meaning on Windows are selected.  Wine's
# server is kept running for the whole run: one that ends while the next
# program connects fails that program ("recvmsg: Connection reset by peer").
# Its helper processes are started first, by wineboot, so that they hold
# no test's output open while they live.  A case that fails is run once
# more, and both runs stay in the log: once in several full runs here, a
# run beside 200 swaps of a link under Wine ended with status 1 and no
# console text at all, which a second run has not shown again.
test-windows: package-windows
	cmake -S . -B $(WINDOWS_TEST_BUILD) -DCMAKE_BUILD_TYPE=Release \
	  -DGLYPH_TEST_BINGLYPH=$(WINDOWS_PROGRAMS)/binglyph.exe \
	  -DGLYPH_TEST_GLYPHBIN=$(WINDOWS_PROGRAMS)/glyphbin.exe \
	  -DGLYPH_TEST_WINDOWS_BUILD=$(WINDOWS_PROGRAMS)
	cmake --build $(WINDOWS_TEST_BUILD) --parallel 6 --target end_to_end_test fault_injection_test
	$(WINDOWS_WINE) wineboot --init > /dev/null 2>&1
	$(WINDOWS_WINE) wineserver -w
	cd $(WINDOWS_TEST_BUILD) && $(WINDOWS_WINE) wineserver -p && \
	  $(WINDOWS_WINE) wineboot --init > /dev/null 2>&1 && status=0 && \
	  $(WINDOWS_WINE) GLYPH_TEST_LAUNCHER=wine \
	  ctest --output-on-failure --repeat until-pass:2 --parallel 6 -R '$(WINDOWS_RUN)' -E '$(WINDOWS_LEAVE_OUT)' || \
	  status=$$?; $(WINDOWS_WINE) wineserver -k; exit $$status

# A 1 GiB encode and decode under Wine next to the Linux build and base64.
.PHONY: bench-windows
bench-windows: windows programs
	$(WINDOWS_WINE) sh bench/compare_wine.sh $(BUILD) $(WINDOWS_BUILD)

.PHONY: clean-windows
clean-windows:
	rm -rf $(WINDOWS_BUILD) $(WINDOWS_TEST_BUILD)
