#include "mksetup/LauncherBranding.h"

#include "app/ContainerBranding.h"
#include "app/ContainerFormat.h"
#include "mksetup/PeImage.h"
#include "mksetup/VersionResource.h"

namespace
{
// The language of the launcher's resources when it has none to follow.
const uint16_t kDefaultLanguage = 0x0409;

bool bCheckText(const char *szOption, const std::string &text, std::string *pError)
{
    std::u16string wide;
    if (!bUtf8ToUtf16(text, &wide))
        *pError = std::string(szOption) + ": the text is not UTF-8";
    else if (wide.size() > LauncherBranding::MAX_TEXT)
        *pError = std::string(szOption) + ": the text is longer than " + std::to_string(LauncherBranding::MAX_TEXT) +
                  " characters";
    else
    {
        for (char16_t c : wide)
            if (c < 0x20 || c == 0x7F)
            {
                *pError = std::string(szOption) + ": the text holds a control character";
                return false;
            }
        return true;
    }
    return false;
}

// The first resource of the type, or NULL.
const PeResource *First(const PeResources &resources, uint16_t wType)
{
    std::vector<const PeResource *> found = resources.OfType(wType);
    return found.empty() ? NULL : found.front();
}
}

bool LauncherBrandingOptions::bAny() const
{
    return !productName.empty() || !productVersion.empty() || !publisher.empty() || !icon.empty();
}

bool LauncherBranding::bPrepare(const LauncherBrandingOptions &options, std::string *pError)
{
    m_options = options;
    if ((!options.productName.empty() && !bCheckText("--product-name", options.productName, pError)) ||
        (!options.publisher.empty() && !bCheckText("--publisher", options.publisher, pError)) ||
        (!options.productVersion.empty() && !bCheckText("--product-version", options.productVersion, pError)))
        return false;
    if (!options.productVersion.empty() && !VersionResource::bParseNumbers(options.productVersion, m_numbers))
    {
        *pError = "--product-version: \"" + options.productVersion +
                  "\" does not start with a version number (one to four numbers up to 65535 separated by points, "
                  "such as 2.1 or 2.1.7.300)";
        return false;
    }
    return options.icon.empty() || m_icon.bLoad(options.icon, pError);
}

bool LauncherBranding::bApply(ByteVector *pLauncher, const std::string &originalFilename, std::string *pError) const
{
    PeImage image;
    PeResources resources;
    if (!image.bLoad(*pLauncher, pError) || !image.bReadResources(&resources, pError))
    {
        *pError = "the launcher's resources cannot be rebuilt: " + *pError;
        return false;
    }
    const LauncherBrandingOptions &o = m_options;
    if (!o.icon.empty())
    {
        const PeResource *pGroup = First(resources, RESOURCE_TYPE_GROUP_ICON);
        uint16_t wGroup = pGroup && pGroup->name.name.empty() ? pGroup->name.wId : 1;
        uint16_t wLanguage = pGroup ? pGroup->wLanguage : kDefaultLanguage;
        resources.RemoveType(RESOURCE_TYPE_ICON);
        resources.RemoveType(RESOURCE_TYPE_GROUP_ICON);
        m_icon.AddResources(&resources, wGroup, 1, wLanguage);
    }
    if (!o.productName.empty() || !o.productVersion.empty() || !o.publisher.empty())
    {
        std::u16string wide;
        if (!bUtf8ToUtf16(originalFilename, &wide))
        {
            *pError = "the container's file name is not UTF-8, and the version resource holds it";
            return false;
        }
        const PeResource *pVersion = First(resources, RESOURCE_TYPE_VERSION);
        PeResource version;
        version.type.wId = RESOURCE_TYPE_VERSION;
        version.name.wId = 1;
        version.wLanguage = pVersion ? pVersion->wLanguage : kDefaultLanguage;
        VersionInfo info;
        for (int i = 0; i < 4; ++i)
            info.numbers[i] = m_numbers[i];
        if (!o.publisher.empty())
            info.texts.emplace_back("CompanyName", o.publisher);
        info.texts.emplace_back("FileDescription", o.productName.empty() ? "Setup" : o.productName + " Setup");
        if (!o.productVersion.empty())
            info.texts.emplace_back("FileVersion", o.productVersion);
        info.texts.emplace_back("OriginalFilename", originalFilename);
        if (!o.productName.empty())
            info.texts.emplace_back("ProductName", o.productName);
        if (!o.productVersion.empty())
            info.texts.emplace_back("ProductVersion", o.productVersion);
        version.data = VersionResource::Build(info);
        resources.RemoveType(RESOURCE_TYPE_VERSION);
        resources.Add(std::move(version));
    }
    if (!o.publisher.empty() || !o.productVersion.empty())
    {
        ContainerBranding branding;
        branding.publisher = o.publisher;
        branding.productVersion = o.productVersion;
        std::string block = branding.Encode();
        PeResource resource;
        resource.type.wId = RESOURCE_TYPE_RCDATA;
        resource.name.wId = CONTAINER_BRANDING_RESOURCE_ID;
        resource.data.assign(block.begin(), block.end());
        resources.Remove(RESOURCE_TYPE_RCDATA, CONTAINER_BRANDING_RESOURCE_ID);
        resources.Add(std::move(resource));
    }
    if (!image.bReplaceResources(resources, pError))
    {
        *pError = "the launcher's resources cannot be rebuilt: " + *pError;
        return false;
    }
    *pLauncher = image.Bytes();
    return true;
}

std::string LauncherBranding::Describe(const ByteVector &launcher)
{
    PeImage image;
    PeResources resources;
    std::string error;
    if (!image.bLoad(launcher, &error) || !image.bReadResources(&resources, &error))
        return "";
    std::string text;
    VersionInfo info;
    const PeResource *pVersion = First(resources, RESOURCE_TYPE_VERSION);
    if (pVersion && VersionResource::bRead(pVersion->data, &info, &error))
        for (const char *szName : {"ProductName", "ProductVersion", "CompanyName"})
            if (!info.Text(szName).empty())
                text += std::string(text.empty() ? "" : ", ") + szName + " \"" + info.Text(szName) + "\"";
    std::vector<IconImage> images;
    const PeResource *pGroup = First(resources, RESOURCE_TYPE_GROUP_ICON);
    if (pGroup && IconFile::bReadGroup(resources, *pGroup, &images))
    {
        text += text.empty() ? "icon" : "; icon";
        for (size_t i = 0; i < images.size(); ++i)
            text += (i ? ", " : " ") + std::to_string(images[i].uWidth) + "x" + std::to_string(images[i].uHeight) +
                    " " + std::to_string(images[i].wBitCount) + "-bit";
    }
    return text;
}
