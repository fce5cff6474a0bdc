# ---- POSIX: the programs for other CPUs ----
# ---- Builds for other CPUs ----
# make cross ARCH=aarch64|s390x|i386 builds the programs and the test
# programs in $(BUILD)-$(ARCH) with shell/posix/toolchain-$(ARCH).cmake;
# make test-cross ARCH=... runs their tests (aarch64 and s390x under
# qemu-user).  Without ARCH, both do all three in turn.
CROSS_ARCHS := aarch64 s390x i386

# What each CPU's programs need (the release builds them too): clang with
# the target's binutils and C++ library, or for i386 the 32-bit libraries
# of g++-multilib.  Its test programs also need GoogleTest's sources and,
# for the emulated CPUs, qemu, which runs them as they are built.
CROSS_TOOLS_aarch64 := cmake=cmake clang++=clang aarch64-linux-gnu-ld=binutils-aarch64-linux-gnu \
  /usr/lib/gcc-cross/aarch64-linux-gnu/*/libstdc++.a=libstdc++-12-dev-arm64-cross
CROSS_TOOLS_s390x := cmake=cmake clang++=clang s390x-linux-gnu-ld=binutils-s390x-linux-gnu \
  /usr/lib/gcc-cross/s390x-linux-gnu/*/libstdc++.a=libstdc++-12-dev-s390x-cross
CROSS_TOOLS_i386 := cmake=cmake g++=g++ /usr/lib/gcc/*/*/32/libstdc++.a=g++-multilib
CROSS_TEST_TOOLS_aarch64 := qemu-aarch64=qemu-user
CROSS_TEST_TOOLS_s390x := qemu-s390x=qemu-user
CROSS_TEST_TOOLS := /usr/src/googletest/CMakeLists.txt=googletest
# The release builds the host's programs and those of every other CPU.
RELEASE_TOOLS += cmake=cmake g++=g++ $(foreach arch,$(CROSS_ARCHS),$(CROSS_TOOLS_$(arch)))

.PHONY: cross test-cross test-cross-large clean-cross

clean-cross:
	rm -rf $(foreach arch,$(CROSS_ARCHS),$(BUILD)-$(arch))

ifeq ($(ARCH),)
cross: $(addprefix cross-,$(CROSS_ARCHS))
test-cross: $(addprefix test-cross-,$(CROSS_ARCHS))
test-cross-large: $(addprefix test-cross-large-,$(CROSS_ARCHS))
cross-%:
	$(MAKE) cross ARCH=$*
test-cross-%:
	$(MAKE) test-cross ARCH=$*
test-cross-large-%:
	$(MAKE) test-cross-large ARCH=$*
else ifeq ($(filter $(ARCH),$(CROSS_ARCHS)),)
# Only these targets refuse another ARCH: the variable may come from the
# environment, and the other targets do not use it.
cross test-cross test-cross-large:
	@echo "ARCH=$(ARCH): the builds for other CPUs are $(CROSS_ARCHS)" >&2; exit 1
else
CROSS_BUILD := $(BUILD)-$(ARCH)

.PHONY: tools-cross
tools-cross:
	$(call require_tools,make cross ARCH=$(ARCH),shell/posix/ci_cross.sh,$(CROSS_TOOLS_$(ARCH)) \
	  $(CROSS_TEST_TOOLS_$(ARCH)) $(CROSS_TEST_TOOLS))

$(CROSS_BUILD)/CMakeCache.txt:
	cmake -S . -B $(CROSS_BUILD) -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_TOOLCHAIN_FILE=shell/posix/toolchain-$(ARCH).cmake $(CMAKE_OPTIONS)

cross: tools-cross $(CROSS_BUILD)/CMakeCache.txt
	$(call cmake_build,$(CROSS_BUILD))

# Everything but the large test and the tests that cannot run in a build
# for another CPU (their label and why: shell/posix/cross_tests.cmake); the
# tests of the programs are those of $(BUILD) (shell/posix/cross_cases.txt).
test-cross: cross build
	bash shell/posix/run_cross_tests.sh $(BUILD) $(CROSS_BUILD) $(JOBS) '$(OTHER_PLATFORM_LABELS)'

# Files past 4 GiB through the programs of that build (needs 11 GiB free).
test-cross-large: cross
	cd $(CROSS_BUILD) && ctest --output-on-failure -L large -LE not_cross
endif
