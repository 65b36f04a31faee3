# The two set-up commands of the README. Both install what is missing first.
JOBS ?= $(shell nproc)
GENERATOR := -G Ninja

.PHONY: run test build bench deps install

deps:
	./scripts/install-deps

build: deps
	cmake -S . -B build/release $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DZORVAN_TESTS=OFF
	cmake --build build/release -j $(JOBS)

run: build
	./build/release/src/app/KavriZorvan

# The program in one folder for a machine that runs it as the service (README); PREFIX is the
# folder that the unit's ExecStart names.
PREFIX ?= /opt/kavrizorvan
install: build
	cmake --install build/release --prefix $(PREFIX)

# The test build: the sanitizers on, and no optimisation, which would cost more compile time
# than the tests would win back (scripts/build-cost configures the same). It builds the
# benchmarks too and runs each once at a tiny size among the tests, so none breaks unseen.
test: deps
	cmake -S . -B build/test $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O0" -DZORVAN_SANITIZE=ON -DZORVAN_BENCH=ON
	cmake --build build/test -j $(JOBS)
	./scripts/run-tests build/test

bench: deps
	cmake -S . -B build/bench $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DZORVAN_TESTS=OFF -DZORVAN_BENCH=ON
	cmake --build build/bench -j $(JOBS)
