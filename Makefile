# The two commands of the README:
#   make run    install what is missing, build, start Kelvora on the embedded SQLite database
#   make test   install what is missing, build, run every test on SQLite and on a throwaway PostgreSQL
#   make demo   the same on a demo firm (database build/demo.sqlite, created on first use)
#   make package  the Debian package build/kelvora_<version>_<arch>.deb
# Helpers: make deps, make build, make clean. Arguments for the program: make run ARGS="--database URL".

BUILD_DIR := build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
ARGS ?=

DEMO_DATABASE := $(BUILD_DIR)/demo.sqlite

.PHONY: run demo test deps build clean package

run: build
	KELVORA_PROGRAM=$(BUILD_DIR)/kelvora scripts/run.sh $(ARGS)

demo: build
	test -f $(DEMO_DATABASE) || $(BUILD_DIR)/kelvora-admin demo --database sqlite:$(abspath $(DEMO_DATABASE))
	KELVORA_PROGRAM=$(BUILD_DIR)/kelvora scripts/run.sh --database sqlite:$(abspath $(DEMO_DATABASE))

package: build
	cd $(BUILD_DIR) && cpack -G DEB

test: build
	scripts/with-test-postgres.sh ctest --test-dir $(BUILD_DIR) --output-on-failure -j2

deps:
	scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)
	cmake --build $(BUILD_DIR) -j$(JOBS)

clean:
	rm -rf $(BUILD_DIR)

# Benchmarks of DESIGN.md section 10 on SQLite and a throwaway PostgreSQL (Release build in build-bench/).
.PHONY: bench
bench: deps
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DKELVORA_BENCH=ON
	cmake --build build-bench -j$(JOBS)
	KELVORA_PG_DURABLE=1 scripts/with-test-postgres.sh sh -c 'for b in build-bench/bench/bench_*; do if [ -x "$$b" ] && [ -f "$$b" ]; then "$$b" || exit 1; fi; done'
