# ---- DOS: the programs as .COM files, tested in DOSBox ----
# The programs as DOS .COM files (build-dos/BINGLYPH.COM, GLYPHBIN.COM),
# their zip and floppy image (make package-dos, in build-dos), and their
# tests in DOSBox against the Linux programs of $(BUILD).
DOS_BUILD ?= build-dos

.PHONY: dos package-dos test-dos clean-dos tools-dos tools-package-dos

# What the builds need: g++ and ld, with the 32-bit headers that -m16
# takes; zip and mtools for the zip and the floppy image.
DOS_TOOLS := cmake=cmake g++=g++ ld=binutils /usr/include/*/gnu/stubs-32.h=g++-multilib
DOS_PACKAGE_TOOLS := zip=zip mformat=mtools mcopy=mtools
RELEASE_TOOLS += $(DOS_TOOLS) $(DOS_PACKAGE_TOOLS)

tools-dos:
	$(call require_tools,make dos,shell/dos/ci.sh,$(DOS_TOOLS))

tools-package-dos:
	$(call require_tools,make package-dos,shell/dos/ci.sh,$(DOS_TOOLS) $(DOS_PACKAGE_TOOLS))

$(DOS_BUILD)/CMakeCache.txt:
	cmake -S . -B $(DOS_BUILD) -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/shell/dos/toolchain.cmake \
	  -DCMAKE_BUILD_TYPE=Release -DGLYPH_LINUX_BUILD=$(abspath $(BUILD))

dos: tools-dos $(DOS_BUILD)/CMakeCache.txt
	$(call cmake_build,$(DOS_BUILD))

package-dos: tools-package-dos dos
	$(call cmake_build,$(DOS_BUILD),--target package_dos)

# The table of cases also takes packed_rename of the Linux tests, which
# writes packed text under any recorded name.
test-dos: package-dos programs
	$(call cmake_build,$(BUILD),--target packed_rename)
	cd $(DOS_BUILD) && ctest --output-on-failure --parallel $(JOBS) -L dos

clean-dos:
	rm -rf $(DOS_BUILD)
