#include "core/text/help_text.h"

#include "core/text/unicode_text.h"

namespace core
{

namespace
{

constexpr int paragraph = 0;
constexpr int heading = 1;
constexpr int bullet = 2;

std::vector<HelpEntry> guide_entries()
{
    return {
        {heading, "USER OPERATION HELP GUIDE"},
        {paragraph,
            "Welcome to Zorvik Network Manager. It looks after your home network in plain words. It finds the "
            "devices on your network, tells you what they are, warns you about new ones and helps you share folders "
            "and printers with your other computers."},
        {heading, "The tabs along the top"},
        {paragraph, "Each tab along the top of the window shows one part of your network."},
        {bullet, "STATUS: how your network is doing at a glance, with checks you can run again."},
        {bullet, "MAP: your router in the middle with every device around it, grouped by kind."},
        {bullet, "DEVICES: every device in a list, with its details one click away."},
        {bullet, "SHARES: the folders that your computers share, with signing in and browsing."},
        {bullet, "TASKS: every job the program can help with, grouped by topic."},
        {bullet, "LINK: joining your computers together so they share what they know."},
        {bullet, "GUIDE: advice about your network, the help topics and quick links."},
        {heading, "Trusted devices and intruders"},
        {paragraph,
            "A device you do not know may be a neighbour on your Wi-Fi. Mark the devices you know as trusted, so "
            "that the ones left over stand out."},
        {bullet, "Open a device and choose \"Trust this device\" when you know it."},
        {bullet,
            "Choose \"Track as intruder\" for a device that should not be there; it sounds an alarm when it comes "
            "back."},
        {heading, "Sharing folders and printers"},
        {paragraph, "Your computers can use each other's folders and printers once sharing is set up."},
        {bullet, "Share a Folder picks a folder and chooses who may change its files."},
        {bullet, "Share a Printer shares this computer's printers and adds the ones it finds on the network."},
        {bullet, "Shared Folders lists what the other computers share, with signing in where a folder asks for it."},
        {bullet, "Shares Troubleshooting checks the usual causes when another computer cannot see yours."},
        {heading, "The folder window"},
        {paragraph,
            "Zorvik Shares is a folder window for the shared folders of your network. Copy, cut and paste work "
            "between computers just as they do between your own folders."},
        {bullet, "Transfers: a window of its own shows each copy or move while it runs, and can pause or stop it."},
        {bullet, "Tabs: open several computers or folders side by side and switch between them."},
        {bullet, "Properties: the size, place and dates of a file or folder, from its menu."},
        {bullet,
            "Name clashes: when a file of the same name is already there, you choose to replace it, keep both or "
            "skip it."},
        {heading, "Looking after your network"},
        {paragraph,
            "The program looks at your network again every few minutes and keeps a history of who came and went. "
            "Each task page looks after one part of it."},
        {bullet, "Net Troubleshooting tests the Internet connection, its response time and its speed."},
        {bullet, "LAN Troubleshooting checks the way from this computer to your router and home network."},
        {bullet, "Wired Connection shows whether the network cable is plugged in and how fast the link is."},
        {bullet, "Wi-Fi Connection lists the wireless networks in reach and joins one."},
        {bullet, "Wi-Fi Defence reviews your Wi-Fi protection and the devices not yet approved."},
        {bullet, "Security & Alerts gathers what needs your attention."},
        {bullet, "Network History shows when devices joined and left."},
        {bullet, "Net Access Control plans when each device may use the Internet."},
        {bullet, "Add a Device walks you through connecting a new phone, TV, printer or smart device."},
        {heading, "Admin and link passwords"},
        {paragraph,
            "Looking around is free for everybody. Once an admin password is set, changing devices, sharing, the "
            "firewall, Wi-Fi and linked computers needs the admin to sign in. A sign-in lasts 15 minutes after the "
            "last change you made."},
        {paragraph,
            "Keep the recovery code somewhere safe: it is the only way back in when the admin password is "
            "forgotten. The link password is what your other computers need to join your Link."},
        {heading, "Settings"},
        {paragraph,
            "The Settings page holds the choices that change what the program does on your network: asking each "
            "device's own web page for its name, looking up who provides your Internet connection, alert sounds and "
            "starting at login."},
        {paragraph, "Groups can be added, renamed and removed there, and devices moved between them."},
        {heading, "Appearance"},
        {paragraph, "Choose colours, button styles, folder colours and the map's background on the Appearance page."},
        {paragraph,
            "Bright Eye Protection softens bright backgrounds, and \"Set to default\" brings every look back to how "
            "it started."},
        {heading, "Safe to use"},
        {paragraph,
            "The program talks only to the devices of your home network and to the few Internet services it names "
            "on its pages. It keeps its records on this computer and on the computers you linked."},
        {paragraph,
            "Passwords are never stored in readable form, and the admin password is never sent anywhere. Files "
            "fetched from other computers that could run as programs are not opened."},
        {heading, "Getting help"},
        {paragraph,
            "Write to us at support@zorvik.net, or visit www.zorvik.net for news and answers to common questions."},
    };
}

std::vector<HelpEntry> thanks_entries()
{
    return {
        {heading, "UPSTREAM ACKNOWLEDGEMENTS"},
        {paragraph,
            "Zorvik Network Manager is built on the work of many open projects. Thank you to everyone who makes and "
            "looks after them."},
        {heading, "Built with"},
        {bullet, "C++ and its standard library, the language the whole program is written in."},
        {bullet, "Qt, the windows, lists, processes and network sockets."},
        {bullet, "JSON for Modern C++, reading and writing the stored records and the Link's messages."},
        {bullet, "libsodium and libb2, the keys, hashes and encryption of the Link's Noise channel."},
        {bullet, "libcurl, the connection checks and the speed test."},
        {bullet, "QR Code generator, the Wi-Fi join codes."},
        {bullet, "The IEEE registration lists, naming the makers of devices from their hardware addresses."},
        {heading, "Worked with on your computer"},
        {bullet, "Samba: smbclient and user shares, for the shared folders of your network."},
        {bullet, "CUPS, the printing system: sharing printers and adding the ones on the network."},
        {bullet, "ufw and firewalld, the firewall checks and the Link's port."},
        {bullet, "pkexec, asking for your permission before a change to the system."},
        {bullet, "secret-tool, keeping saved sign-ins in your keyring."},
        {bullet, "The clipboard tools of your desktop, carrying copied files between windows."},
        {bullet, "iproute2 and NetworkManager, reading the network's addresses, neighbours and Wi-Fi networks."},
        {bullet, "PulseAudio, PipeWire, ALSA and FFmpeg, playing the alert sounds."},
        {paragraph, "Thank you as well to everyone who tests the program, reports problems and suggests improvements."},
    };
}

std::vector<HelpEntry> eula_entries()
{
    return {
        {heading, "ZORVIK NETWORK MANAGER END USER LICENCE AGREEMENT"},
        {paragraph, "Version 1.0.3.52"},
        {heading, "1. This agreement"},
        {paragraph,
            "This agreement is between you and the maker of Zorvik Network Manager. By installing or using the "
            "program you accept it. If you do not accept it, do not install or use the program."},
        {heading, "2. Licence"},
        {paragraph,
            "You may install and use the program on the computers you own or look after, for your home or your "
            "business."},
        {heading, "3. Restrictions"},
        {paragraph,
            "You may not sell the program, or pass it off as your own. You may not use it to look at networks that "
            "you have no right to look at."},
        {heading, "4. Your network"},
        {paragraph,
            "The program looks at the devices of the network it is on. Use it only on networks you own or are "
            "allowed to manage."},
        {heading, "5. Your data"},
        {paragraph,
            "The program keeps its records on your computer and on the computers you link with it. It sends "
            "nothing to the maker."},
        {paragraph,
            "The connection checks reach the Internet services that their pages name; those services see your "
            "public address as any web site would."},
        {heading, "6. Passwords"},
        {paragraph,
            "You are responsible for keeping your admin password, recovery code and link password safe. The maker "
            "cannot recover them for you."},
        {heading, "7. Updates"},
        {paragraph,
            "Later versions may change what the program does. This agreement covers them unless they come with their "
            "own."},
        {heading, "8. Open source parts"},
        {paragraph,
            "Parts of the program come from open projects under their own licences, listed under Upstream "
            "Acknowledgements. Those licences apply to those parts."},
        {heading, "9. No warranty"},
        {paragraph,
            "The program is provided as it is, without any warranty. The maker does not promise that it is free of "
            "faults or that it suits any purpose."},
        {heading, "10. Limitation of liability"},
        {paragraph,
            "As far as the law allows, the maker is not liable for any loss or damage that comes from using the "
            "program or from being unable to use it."},
        {heading, "11. Ending this agreement"},
        {paragraph, "This agreement ends when you stop using the program and remove it, or when you break its terms."},
        {paragraph, "Thank you for using Zorvik Network Manager."},
    };
}

} // namespace

std::optional<HelpDocument> help_document(std::string_view id)
{
    if (id == "guide")
        return HelpDocument{"guide", "User Operation Help Guide", guide_entries()};
    if (id == "thanks")
        return HelpDocument{"thanks", "Upstream Acknowledgements", thanks_entries()};
    if (id == "eula")
        return HelpDocument{"eula", "End User Licence Agreement (EULA)", eula_entries()};
    return std::nullopt;
}

std::vector<std::string> split_text_lines(std::string_view text, std::size_t width)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        const std::string_view piece = text.substr(start, end == std::string_view::npos ? text.npos : end - start);
        std::u32string line;
        bool any = false;
        for (const std::string& word_text : split_white_space(piece)) {
            const std::u32string word = decode_utf8(word_text);
            if (!any) {
                line = word;
                any = true;
            } else if (line.size() + 1 + word.size() <= width) {
                line += U' ';
                line += word;
            } else {
                lines.push_back(encode_utf8(line));
                line = word;
            }
        }
        lines.push_back(encode_utf8(line));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return lines;
}

HelpLayout layout_help_text(const std::vector<HelpEntry>& entries)
{
    HelpLayout layout;
    int top = 0;
    bool first = true;
    for (const HelpEntry& entry : entries) {
        std::size_t width = 94;
        int line_height = 19;
        int after = 10;
        if (entry.kind == heading) {
            line_height = 22;
            after = 4;
            if (!first)
                top += 8;
        } else if (entry.kind != paragraph) {
            width = 90;
            after = 5;
        }
        const std::vector<std::string> lines = split_text_lines(entry.text, width);
        std::string joined;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i > 0)
                joined += '\n';
            joined += lines[i];
        }
        const int height = line_height * static_cast<int>(lines.size());
        layout.rows.push_back({std::move(joined), top, height, entry.kind});
        top += height + after;
        first = false;
    }
    layout.height = top;
    return layout;
}

} // namespace core
