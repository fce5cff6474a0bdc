# ---- Builds for other CPUs ----
# make cross ARCH=aarch64|s390x|i386 builds the programs and the test
# programs in $(BUILD)-$(ARCH) with cmake/toolchain-$(ARCH).cmake;
# make test-cross ARCH=... runs their tests (aarch64 and s390x under
# qemu-user).  Without ARCH, both do all three in turn.
CROSS_ARCHS := aarch64 s390x i386
CROSS_JOBS ?= 6

.PHONY: cross test-cross test-cross-large clean-cross

clean-cross:
	rm -rf $(foreach arch,$(CROSS_ARCHS),$(BUILD)-$(arch))

ifeq ($(ARCH),)
cross test-cross test-cross-large:
	@for arch in $(CROSS_ARCHS); do $(MAKE) $@ ARCH=$$arch || exit 1; done
else ifeq ($(filter $(ARCH),$(CROSS_ARCHS)),)
# Only these targets refuse another ARCH: the variable may come from the
# environment, and the other targets do not use it.
cross test-cross test-cross-large:
	@echo "ARCH=$(ARCH): the builds for other CPUs are $(CROSS_ARCHS)" >&2; exit 1
else
CROSS_BUILD := $(BUILD)-$(ARCH)

$(CROSS_BUILD)/CMakeCache.txt:
	cmake -S . -B $(CROSS_BUILD) -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-$(ARCH).cmake $(CMAKE_OPTIONS)

cross: $(CROSS_BUILD)/CMakeCache.txt
	cmake --build $(CROSS_BUILD) --parallel $(CROSS_JOBS)

# Everything but the large test and the tests that cannot run in a build
# for another CPU (their label and why: tests/cross_tests.cmake).
test-cross: cross
	cd $(CROSS_BUILD) && ctest --output-on-failure --parallel $(CROSS_JOBS) -LE 'large|not_cross'
	@echo "Left out of the tests of $(CROSS_BUILD):"; sed 's/^/  /' $(CROSS_BUILD)/not_cross.txt
	@sh tests/skip_reasons.sh $(CROSS_BUILD)

# Files past 4 GiB through the programs of that build (needs 11 GiB free).
test-cross-large: cross
	cd $(CROSS_BUILD) && ctest --output-on-failure -L large -LE not_cross
endif
