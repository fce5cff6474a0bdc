# ---- POSIX: the programs for other CPUs ----
# ---- Builds for other CPUs ----
# make cross ARCH=aarch64|s390x|i386 builds the programs and the test
# programs in $(BUILD)-$(ARCH) with shell/posix/toolchain-$(ARCH).cmake;
# make test-cross ARCH=... runs their tests (aarch64 and s390x under
# qemu-user).  Without ARCH, both do all three in turn.
CROSS_ARCHS := aarch64 s390x i386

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

$(CROSS_BUILD)/CMakeCache.txt:
	cmake -S . -B $(CROSS_BUILD) -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_TOOLCHAIN_FILE=shell/posix/toolchain-$(ARCH).cmake $(CMAKE_OPTIONS)

cross: $(CROSS_BUILD)/CMakeCache.txt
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
