#pragma once

#include <cstddef>
#include <cstdint>

// Mutation of zip packages (.xlsx, .docx) for libFuzzer. A byte-level mutation of a package
// almost never gets past the entries' CRC checks, so the XML inside would be reached only as
// the seeds have it. Most mutations here unpack the package, change one entry (its content, its
// name, or whether it is there at all) and pack it again with sound CRCs; the rest are plain
// byte mutations of the whole file, for the zip layer itself. The result is always the bytes
// of a file, read by the target exactly as the product reads a file it is handed.
namespace SumalsFuzz {

std::size_t mutateZip(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned int seed);

} // namespace SumalsFuzz

// Defines libFuzzer's custom mutator hook in a target that includes this once.
#define SUMALS_FUZZ_ZIP_MUTATOR                                                                      \
    extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,          \
                                                   std::size_t maxSize, unsigned int seed)         \
    {                                                                                               \
        return SumalsFuzz::mutateZip(data, size, maxSize, seed);                                    \
    }
