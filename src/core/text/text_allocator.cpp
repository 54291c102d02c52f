/*
 * Every text block goes through one replaceable allocator, by default a malloc-backed one.
 * allocate_text_block checks the size before allocating and sends a null result to out_of_memory.
 */
#include "core/text/text_allocator.h"

#include <cstdlib>

#include "core/fatal/fatal_error.h"

namespace shiftpad {
namespace {

class HeapAllocator final : public TextAllocator {
 public:
  void* try_allocate(std::size_t size) override { return std::malloc(size); }
  void release(void* block) override { std::free(block); }
};

HeapAllocator heap_allocator;
TextAllocator* current_allocator = &heap_allocator;

}  // namespace

char* allocate_text_block(std::size_t size) {
  // kLargestTextBlock counts the NUL, so the largest text accepted holds INT32_MAX bytes.
  if (size > kLargestTextBlock) {
    fatal_error("A text of 2 GiB or more cannot be held.");
  }
  void* block = current_allocator->try_allocate(size);
  if (block == nullptr) {
    out_of_memory();
  }
  return static_cast<char*>(block);
}

void release_text_block(char* block) {
  if (block != nullptr) {
    current_allocator->release(block);
  }
}

TextAllocator* set_text_allocator(TextAllocator* allocator) {
  TextAllocator* previous = current_allocator;
  // A null argument reinstates the heap allocator, so current_allocator is never null.
  current_allocator = allocator != nullptr ? allocator : &heap_allocator;
  return previous;
}

}  // namespace shiftpad
