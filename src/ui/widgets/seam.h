#pragma once

namespace qv {

// The slot behind a seam to the outside world (printer, spreadsheet): the program's own
// implementation unless a test has installed another. `Own` is what the program uses meanwhile.
template <typename Interface, typename Own>
class Seam {
public:
    Interface &get() { return current_ ? *current_ : own_; }
    // Installs `seam` (nullptr restores the program's own); returns what was there.
    Interface *set(Interface *seam)
    {
        Interface *old = current_ ? current_ : &own_;
        current_ = seam == &own_ ? nullptr : seam;
        return old;
    }
    Own &own() { return own_; }

private:
    Own own_;
    Interface *current_ = nullptr;
};

// What a test installs for its lifetime in place of a seam, through that seam's setter.
template <typename Interface, Interface *(*Set)(Interface *)>
class InstalledSeam : public Interface {
public:
    InstalledSeam() { previous_ = Set(this); }
    ~InstalledSeam() override { Set(previous_); }
    InstalledSeam(const InstalledSeam &) = delete;
    InstalledSeam &operator=(const InstalledSeam &) = delete;

private:
    Interface *previous_ = nullptr;
};

} // namespace qv
