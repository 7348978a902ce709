/*
 * Stores items as encrypted files and tells apart those that are missing, unreadable and damaged.
 * Reading fetches the file, then the key, and opens the one with the other. Writing makes sure of
 * the folder, then of a key on the disk, and then replaces the item's file. The key is checked
 * against its own hash, so a bad key is recognised before it is used. An unreadable key stops
 * reading, writing and setting aside alike, as it may be whole the next time.
 */
#include "platform/desktop/EncryptedStorage.h"

#include "base/Error.h"
#include "base/Unicode.h"
#include "base/Url.h"

#include <fmt/core.h>
#include <sodium.h>

#include <algorithm>

namespace desktop {

namespace {

using base::Bytes;
using base::ByteSpan;

constexpr const char* KEY_FILE = "key";
// The extension keeps items apart from the key: one named "key" lies in "key.item".
constexpr const char* ITEM_EXTENSION = ".item";

constexpr std::size_t KEY_BYTES = crypto_aead_xchacha20poly1305_ietf_KEYBYTES;
constexpr std::size_t NONCE_BYTES = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr std::size_t TAG_BYTES = crypto_aead_xchacha20poly1305_ietf_ABYTES;

/// The key and its hash. Without that, damage to the key would pass for damage to every item.
Bytes keyFileOf(ByteSpan key) {
    Bytes file(key.begin(), key.end());
    file.resize(KEY_BYTES + crypto_generichash_BYTES);
    crypto_generichash(&file[KEY_BYTES], crypto_generichash_BYTES, key.data(), key.size(), nullptr,
                       0);
    return file;
}

/// A random nonce, the encrypted bytes, and the tag that vouches for them and for the name.
Bytes seal(ByteSpan plain, ByteSpan name, ByteSpan key) {
    // An item of 100 bytes takes 24 + 100 + 16 = 140: nonce, encrypted bytes and tag.
    Bytes sealed(NONCE_BYTES + plain.size() + TAG_BYTES);
    // A nonce must not be used twice under one key. At 24 bytes, random ones practically never
    // repeat.
    randombytes_buf(sealed.data(), NONCE_BYTES);
    // The name is authenticated but not stored, so a file moved to another item's name does not
    // open there.
    crypto_aead_xchacha20poly1305_ietf_encrypt(&sealed[NONCE_BYTES], nullptr, plain.data(),
                                               plain.size(), name.data(), name.size(), nullptr,
                                               sealed.data(), key.data());
    return sealed;
}

std::optional<Bytes> unseal(ByteSpan sealed, ByteSpan name, ByteSpan key) {
    // Anything shorter would make the subtraction below wrap around. Exactly 40 bytes is a valid
    // empty item.
    if (sealed.size() < NONCE_BYTES + TAG_BYTES) {
        return std::nullopt;
    }
    const ByteSpan body = sealed.subspan(NONCE_BYTES);
    Bytes plain(body.size() - TAG_BYTES);
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(plain.data(), nullptr, nullptr, body.data(),
                                                   body.size(), name.data(), name.size(),
                                                   sealed.data(), key.data()) != 0) {
        return std::nullopt;
    }
    return plain;
}

} // namespace

EncryptedStorage::EncryptedStorage(Disk& disk, std::filesystem::path folder)
    : disk(disk), folder(std::move(folder)) {
    // A repeated start gives 1, which is no failure.
    if (sodium_init() < 0) {
        throw base::Error("the encryption library cannot start");
    }
}

EncryptedStorage::Item EncryptedStorage::read(const std::string& name) {
    // The item comes before the key, so one that was never written is missing, whatever the state
    // of the key.
    const Item file = disk.readFile(pathOf(name));
    if (file.status != Status::Found) {
        return {file.status};
    }
    const Item key = readKey();
    if (key.status == Status::Unreadable) {
        return {Status::Unreadable};
    }
    // Whatever sealed this item is gone, so it is as good as damaged.
    if (key.status != Status::Found) {
        return {Status::Damaged};
    }
    std::optional<Bytes> plain = unseal(file.bytes, base::toBytes(name), key.bytes);
    return plain ? Item{Status::Found, std::move(*plain)} : Item{Status::Damaged};
}

bool EncryptedStorage::write(const std::string& name, ByteSpan bytes) {
    // The key is on the disk before anything is sealed under it; otherwise a crash could leave an
    // item that nothing opens.
    const std::optional<Bytes> key = disk.makeFolder(folder) ? readOrMakeKey() : std::nullopt;
    return key && disk.replaceFile(pathOf(name), seal(bytes, base::toBytes(name), *key));
}

bool EncryptedStorage::setAside(const std::string& name) {
    const std::filesystem::path path = pathOf(name);
    // With no file the name is free already, and the key does not matter.
    if (disk.readFile(path).status == Status::Missing) {
        return true;
    }
    // Without the key there is no telling whether the item is whole.
    return readKey().status != Status::Unreadable && moveAside(path);
}

std::filesystem::path EncryptedStorage::pathOf(const std::string& name) const {
    // A slash left in the name would point into a subfolder.
    return folder / (base::replaceAll(base::escapeText(name), "/", "%2F") + ITEM_EXTENSION);
}

bool EncryptedStorage::moveAside(const std::filesystem::path& path) {
    // A rename replaces an existing file without asking, so the names in use have to be known
    // first. Without the list nothing is moved.
    const auto taken = disk.listFolder(folder);
    if (!taken) {
        return false;
    }
    for (int number = 1;; ++number) {
        // The first free number is taken: with "key.aside-1" there already, the key goes to
        // "key.aside-2".
        const std::filesystem::path aside = fmt::format("{}.aside-{}", path.string(), number);
        if (std::find(taken->begin(), taken->end(), aside) == taken->end()) {
            return disk.moveFile(path, aside);
        }
    }
}

EncryptedStorage::Item EncryptedStorage::readKey() {
    const Item file = disk.readFile(folder / KEY_FILE);
    if (file.status != Status::Found) {
        return {file.status};
    }
    Bytes key = file.bytes;
    key.resize(KEY_BYTES);
    // Building the file again from its key checks the length along with the hash. A file of 10
    // bytes is padded to a 32-byte key, whose file has 64 bytes and so differs.
    return keyFileOf(key) == file.bytes ? Item{Status::Found, key} : Item{Status::Damaged};
}

std::optional<Bytes> EncryptedStorage::readOrMakeKey() {
    Item existing = readKey();
    if (existing.status == Status::Found) {
        return std::move(existing.bytes);
    }
    // One that could not be read this time may well be whole, and so may be what it sealed. One
    // that is missing or damaged opens nothing again; a damaged one is kept for a closer look.
    if (existing.status == Status::Unreadable ||
        (existing.status == Status::Damaged && !moveAside(folder / KEY_FILE))) {
        return std::nullopt;
    }
    Bytes key(KEY_BYTES);
    crypto_aead_xchacha20poly1305_ietf_keygen(key.data());
    // A key that could not be stored is not given out.
    return disk.replaceFile(folder / KEY_FILE, keyFileOf(key)) ? std::optional(key) : std::nullopt;
}

} // namespace desktop
