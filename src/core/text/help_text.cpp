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
            "Zorvik Network Manager looks after your home network in plain words. It finds the devices on your "
            "network, tells you what they are, warns you about new ones and helps you share folders and printers "
            "with your other computers."},
        {heading, "The tabs along the top"},
        {paragraph, "Each tab along the top of the window shows one part of your network."},
        {bullet, "Tasks: every job the program can help with, grouped by topic."},
        {bullet, "Map: your router in the middle with every device around it, grouped by kind."},
        {bullet, "Shared Folders: the folders that your computers share, with signing in and browsing."},
        {bullet, "Status: how your network is doing at a glance, with checks you can run again."},
        {bullet, "Guide: advice about your network and the help topics."},
        {bullet, "Link: joining your computers together so they share what they know."},
        {bullet, "Devices: every device in a list, with its details one click away."},
        {heading, "Trusted devices and intruders"},
        {paragraph,
            "A device you do not know may be a neighbour on your Wi-Fi. Mark the devices you know as trusted, so "
            "that the ones left over stand out."},
        {bullet, "Open a device and choose \"Trust this device\" when you know it."},
        {bullet,
            "Choose \"Track as intruder\" for a device that should not be there; it sounds an alarm when it comes "
            "back."},
        {bullet, "Remove a device you will not see again; it comes back as new if it returns."},
        {heading, "Sharing folders and printers"},
        {paragraph, "Your computers can use each other's folders and printers once sharing is set up."},
        {bullet, "Share a Folder picks a folder and chooses who may change its files."},
        {bullet, "Share a Printer shares this computer's printers and adds the ones it finds on the network."},
        {bullet, "Shares Troubleshooting checks the usual causes when another computer cannot see yours."},
        {heading, "The folder window"},
        {paragraph,
            "Zorvik Shares is a folder window for the shared folders of your network. Copy, cut and paste work "
            "between computers, and the transfers window shows what is being copied."},
        {bullet, "Double-click a computer to see its shared folders, and a folder to open it."},
        {bullet, "Files copied from another computer are checked before anything is replaced."},
        {heading, "Looking after your network"},
        {paragraph,
            "The program looks at your network again every few minutes and keeps a history of who came and went."},
        {paragraph,
            "Net Access Control pauses a device's Internet for an hour or sets a bedtime for it; the router advice "
            "shows where to enter the same rule in your router."},
        {bullet, "Net Troubleshooting and LAN Troubleshooting find out where a connection stops working."},
        {bullet, "Wi-Fi Defence reviews your Wi-Fi protection and the devices not yet approved."},
        {heading, "Admin and link passwords"},
        {paragraph,
            "Looking around is free for everybody. Once an admin password is set, changing devices, sharing, the "
            "firewall, Wi-Fi and linked computers needs the admin to sign in."},
        {paragraph,
            "Keep the recovery code somewhere safe: it is the only way back in when the admin password is "
            "forgotten."},
        {bullet, "A sign-in lasts 15 minutes after the last change you made."},
        {bullet, "The link password is what your other computers need to join your Link."},
        {heading, "Settings"},
        {paragraph, "The Settings page holds the choices that change what the program does on your network."},
        {bullet, "Device probing asks each device's own web page for its name and kind."},
        {bullet, "The public address look-up asks who provides your Internet connection."},
        {bullet, "Groups can be added, renamed and removed, and devices moved between them."},
        {heading, "Appearance"},
        {paragraph, "Choose colours, button styles, folder colours and the map's background on the Appearance page."},
        {bullet, "Bright Eye Protection softens bright backgrounds."},
        {bullet, "\"Set to default\" brings every look back to how it started."},
        {heading, "Safe to use"},
        {paragraph,
            "The program talks only to the devices of your home network and to the few Internet services it names "
            "on its pages. It keeps its records on this computer and on the computers you linked."},
        {paragraph, "Passwords are never stored in readable form, and the admin password is never sent anywhere."},
        {bullet, "Web pages of devices open only when they belong to your home network."},
        {bullet, "Files fetched from other computers that could run as programs are not opened."},
        {heading, "Getting help"},
        {paragraph, "The help topics on the Guide page explain each task step by step."},
        {paragraph, "The Help & Info page has the ways to reach us and the licence that the program comes with."},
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
        {bullet, "Qt, the windows, lists and network sockets."},
        {bullet, "libsodium, the keys and encryption of the Link."},
        {bullet, "libb2, the BLAKE2 hashes of the Link's secure channel."},
        {bullet, "JSON for Modern C++, reading and writing the stored records."},
        {bullet, "libcurl, the connection checks and the speed test."},
        {bullet, "QR Code generator, the Wi-Fi join codes."},
        {bullet, "The IEEE registration lists, naming device makers."},
        {bullet, "DejaVu fonts, the symbols of the window."},
        {bullet, "GoogleTest, checking that it all works."},
        {heading, "Worked with on your computer"},
        {paragraph, "These programs of your system do part of the work when they are there."},
        {bullet, "iproute2, reading the network's addresses and neighbours."},
        {bullet, "NetworkManager, the Wi-Fi networks in reach."},
        {bullet, "Samba, sharing folders with other computers."},
        {bullet, "CUPS, sharing and adding printers."},
        {bullet, "ufw and firewalld, the firewall checks."},
        {bullet, "PulseAudio, PipeWire, ALSA, SoX and FFmpeg, playing the alert sounds."},
    };
}

std::vector<HelpEntry> eula_entries()
{
    return {
        {heading, "END USER LICENCE AGREEMENT"},
        {paragraph,
            "This agreement is between you and the maker of Zorvik Network Manager. By installing or using the "
            "program you accept it. If you do not accept it, do not install or use the program."},
        {heading, "1. Licence"},
        {paragraph,
            "You may install and use the program on the computers you own or look after, for your home or your "
            "business."},
        {heading, "2. Restrictions"},
        {paragraph,
            "You may not sell the program, or pass it off as your own. You may not use it to look at networks that "
            "you have no right to look at."},
        {heading, "3. Your network"},
        {paragraph,
            "The program looks at the devices of the network it is on. Use it only on networks you own or are "
            "allowed to manage."},
        {heading, "4. Your data"},
        {paragraph,
            "The program keeps its records on your computer and on the computers you link with it. It sends "
            "nothing to the maker."},
        {paragraph,
            "The connection checks reach the Internet services that their pages name; those services see your "
            "public address as any web site would."},
        {heading, "5. Passwords"},
        {paragraph,
            "You are responsible for keeping your admin password, recovery code and link password safe. The maker "
            "cannot recover them for you."},
        {heading, "6. Updates"},
        {paragraph,
            "Later versions may change what the program does. This agreement covers them unless they come with their "
            "own."},
        {heading, "7. Open source parts"},
        {paragraph,
            "Parts of the program come from open projects under their own licences, listed under Upstream "
            "Acknowledgements. Those licences apply to those parts."},
        {heading, "8. No warranty"},
        {paragraph,
            "The program is provided as it is, without any warranty. The maker does not promise that it is free of "
            "faults or that it suits any purpose."},
        {heading, "9. Limitation of liability"},
        {paragraph,
            "As far as the law allows, the maker is not liable for any loss or damage that comes from using the "
            "program or from being unable to use it."},
        {heading, "10. Ending this agreement"},
        {paragraph, "This agreement ends when you stop using the program and remove it, or when you break its terms."},
        {heading, "11. The law"},
        {paragraph,
            "This agreement is governed by the law of the place where you live, as far as that law requires; "
            "otherwise by the law of the maker's home country."},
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
