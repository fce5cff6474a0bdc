# ---- The release ----
#   make release   every artefact of the commit HEAD names, in release/,
#                  with SHA256SUMS (the builds in build-release/)
RELEASE ?= release
RELEASE_BUILD ?= $(BUILD)-release
RELEASE_JOBS ?= 4

.PHONY: release clean-release

release:
	bash mk/release.sh $(RELEASE) $(RELEASE_BUILD) $(RELEASE_JOBS)

clean-release:
	rm -rf $(RELEASE) $(RELEASE_BUILD)
