# The programs as DOS .COM files (build-dos/BINGLYPH.COM, GLYPHBIN.COM),
# and their tests in DOSBox against the Linux programs of $(BUILD).
DOS_BUILD ?= build-dos

.PHONY: dos test-dos

$(DOS_BUILD)/CMakeCache.txt:
	cmake -S . -B $(DOS_BUILD) -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/shell/dos/dos_toolchain.cmake \
	  -DGLYPH_PLATFORM=dos -DCMAKE_BUILD_TYPE=Release -DGLYPH_LINUX_BUILD=$(abspath $(BUILD))

dos: $(DOS_BUILD)/CMakeCache.txt
	cmake --build $(DOS_BUILD) --parallel 6

test-dos: dos programs
	cd $(DOS_BUILD) && ctest --output-on-failure -L dos

.PHONY: clean-dos
clean-dos:
	rm -rf $(DOS_BUILD)
