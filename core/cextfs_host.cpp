// The lister of host directories.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include "core/cextfs.h"

cextDirListerSysFs::cextDirListerSysFs(const char* path)
{
    OwnedString dir;
    cextNormaliseHostPath(path, dir);
    if (dir.length() == 0)
        dir.assign(".");
    m_dir = opendir(dir.c_str());
    advance();
}

cextDirListerSysFs::~cextDirListerSysFs() { closeSearch(); }

void cextDirListerSysFs::closeSearch()
{
    if (m_dir) {
        closedir(static_cast<DIR*>(m_dir));
        m_dir = nullptr;
    }
}

// Moves to the next entry other than "." and ".."; closes the search at the
// end of the directory.
void cextDirListerSysFs::advance()
{
    DIR* dir = static_cast<DIR*>(m_dir);
    while (dir) {
        struct dirent* entry = readdir(dir);
        if (!entry) {
            closeSearch();
            break;
        }
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) {
            if (name[1] == '.')
                m_flags |= FLAG_SAW_PARENT;
            continue;
        }
        m_name.assign(name);
        m_isDir = false;
        m_size = 0;
        struct stat info;
        // Links are listed as what they point to; a dangling one as itself.
        if (fstatat(dirfd(dir), name, &info, 0) == 0 ||
            fstatat(dirfd(dir), name, &info, AT_SYMLINK_NOFOLLOW) == 0) {
            m_isDir = S_ISDIR(info.st_mode);
            m_size = m_isDir ? 0 : static_cast<uint64_t>(info.st_size);
        }
        return;
    }
    m_name.assign("");
    m_isDir = false;
    m_size = 0;
}

bool cextDirListerSysFs::isHidden() { return valid() && m_name.c_str()[0] == '.'; }

const char* cextDirListerSysFs::name() { return m_name.c_str(); }

bool cextDirListerSysFs::isDir() { return valid() && m_isDir; }

uint64_t cextDirListerSysFs::size() { return valid() ? m_size : 0; }

void cextDirListerSysFs::next() { advance(); }
