// An icon file (.ico) checked and turned into the resources an executable
// shows it with: one icon resource per image and the group resource that
// lists them; and the group resource read back, for the listing and tests.
#pragma once

#include "mksetup/PeResources.h"

#include <stdint.h>

#include <filesystem>
#include <string>
#include <vector>

// One image of an icon as its directory describes it.
struct IconImage
{
    unsigned uWidth = 0;   // 1 to 256
    unsigned uHeight = 0;
    uint16_t wBitCount = 0;
    ByteVector data;       // a device-independent bitmap or a PNG image
};

class IconFile
{
public:
    // Reads and checks the file: an icon directory with at least one image,
    // every image inside the file and each one either a bitmap or a PNG
    // image. False with the reason.
    bool bLoad(const std::filesystem::path &path, std::string *pError);
    bool bParse(const ByteVector &bytes, std::string *pError);
    const std::vector<IconImage> &Images() const { return m_images; }
    // Adds the images as icon resources numbered from wFirstId and the group
    // resource wGroupId that lists them, all in the language.
    void AddResources(PeResources *pResources, uint16_t wGroupId, uint16_t wFirstId, uint16_t wLanguage) const;
    // The images of a group resource, their sizes and bit counts, with the
    // data of the icon resources it names; false when the group is damaged
    // or names an icon that is not there.
    static bool bReadGroup(const PeResources &resources, const PeResource &group, std::vector<IconImage> *pImages);

private:
    struct Entry
    {
        uint8_t header[12];  // width, height, colours, reserved, planes, bit count, size
    };
    std::vector<IconImage> m_images;
    std::vector<Entry> m_entries;
};
