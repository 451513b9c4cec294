#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// A picture is a shared reference to immutable pixels. Copying a Picture from
// one control to another makes both show the very same image, as the game's
// picture holders rely on; nothing ever alters a picture's pixels.
class Picture {
public:
    Picture() = default;
    // Pixels are 0xAARRGGBB, row by row from the top-left corner.
    Picture(std::string id, int width, int height, std::vector<std::uint32_t> pixels);

    bool isNull() const { return !data_; }
    const std::string& id() const;
    int width() const;
    int height() const;
    std::uint32_t pixel(int x, int y) const;
    const std::vector<std::uint32_t>& pixels() const;

    // Two Pictures are equal when they share one image, not when their pixels match.
    bool operator==(const Picture& other) const { return data_ == other.data_; }
    bool operator!=(const Picture& other) const { return data_ != other.data_; }

private:
    struct Data {
        std::string id;
        int width;
        int height;
        std::vector<std::uint32_t> pixels;
    };
    std::shared_ptr<const Data> data_;
};

} // namespace platform
