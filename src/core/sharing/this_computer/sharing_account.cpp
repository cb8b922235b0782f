#include "core/sharing/this_computer/sharing_account.h"

#include "core/common/platform.h"
#include "core/sharing/this_computer/linux_admin.h"
#include "core/sharing/this_computer/local_shares.h"
#include "core/sharing/this_computer/usershares.h"
#include "core/system/powershell.h"
#include "core/system/process_run.h"
#include "core/text/unicode_text.h"

namespace core
{

namespace
{

constexpr std::string_view weak_password_text =
    "The account could not be made. Windows may not accept that password: try a longer one, or one that does not "
    "contain the account name.";

}

std::optional<std::string> windows_create_sharing_account(const std::string& password)
{
    ProcessRequest request = output_request("powershell.exe", powershell_arguments(sharing_account_runner_script()));
    request.errors = OutputUse::Drop;
    request.input = password + "\n";
    request.limit = long_process_limit;
    const ProcessResult run = run_process(request);
    if (run.started && !run.timed_out && run.exit_code == 0)
        return std::nullopt;
    if (run.output_cut)
        return output_cut_text("powershell.exe");
    if (run.exit_code == 3)
        return "The password did not get through. Try again.";
    if (run.exit_code == 126)
        return std::string(permission_refused_text);
    const std::string said = one_line_text(utf8_lossy(run.out), 300);
    if (!said.empty())
        return "The account could not be made. Windows said: " + said;
    return std::string(weak_password_text);
}

namespace
{

std::optional<std::string> linux_create(const std::string& password)
{
    const LinuxAdminRun run = run_linux_admin_script(linux_sharing_account_script(), password + "\n");
    if (run.started && run.exit_code == 0)
        return std::nullopt;
    if (run.started && run.exit_code == 2)
        return "The password did not get through. Try again.";
    if (run.started && (run.exit_code == 126 || run.exit_code == 127))
        return std::string(linux_permission_refused_text);
    if (run.started && run.exit_code == 4)
        return "The account was made, but Samba did not take the password. Check that Samba is set up (press \"Set "
               "up sharing\"), then try again.";
    return "The account could not be made. Press \"Set up sharing\" first, then try again.";
}

} // namespace

std::optional<std::string> check_sharing_password(std::string_view password)
{
    const std::u32string chars = decode_utf8(password);
    if (chars.size() < 6)
        return "Use at least 6 characters.";
    if (chars.size() > 128)
        return "That password is too long. Use 128 characters or fewer.";
    for (const char32_t c : chars) {
        if (c < 32 || (c >= 127 && c <= 159))
            return "The password has a character that cannot be used.";
    }
    return std::nullopt;
}

std::string sharing_account_script()
{
    return "$ErrorActionPreference='Stop'; $n=" + powershell_quote(sharing_account_user)
        + "; if ([string]::IsNullOrEmpty($env:QZX_PASS)) { exit 3 }; $p = ConvertTo-SecureString $env:QZX_PASS "
          "-AsPlainText -Force; if (Get-LocalUser -Name $n -ErrorAction SilentlyContinue) { Set-LocalUser -Name $n "
          "-Password $p } else { New-LocalUser -Name $n -Password $p -PasswordNeverExpires -UserMayNotChangePassword "
          "-AccountNeverExpires -Description 'Zorvik Network Manager sharing account' | Out-Null }; try { "
          "Add-LocalGroupMember -Group (Get-LocalGroup -SID 'S-1-5-32-545') -Member $n -ErrorAction Stop } catch {}; "
          "$k='HKLM:\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon\\SpecialAccounts\\UserList'; "
          "New-Item -Path $k -Force | Out-Null; New-ItemProperty -Path $k -Name $n -Value 0 -PropertyType DWord "
          "-Force | Out-Null; foreach ($s in @(Get-SmbShare | Where-Object { $_.Description -eq 'Shared with Zorvik "
          "Network Manager' })) { $w = @(Get-SmbShareAccess -Name $s.Name | Where-Object { $_.AccessRight -eq "
          "'Change' }).Count -gt 0; Grant-SmbShareAccess -Name $s.Name -AccountName $n -AccessRight $(if ($w) { "
          "'Change' } else { 'Read' }) -Force | Out-Null; & icacls.exe $s.Path /grant ($n + ':(OI)(CI)' + $(if ($w) "
          "{ 'M' } else { 'RX' })) | Out-Null }; exit 0";
}

std::string sharing_account_runner_script()
{
    // The elevated side reads the password from the pipe and writes back its error text, if any, on one line.
    const std::string inner = "$c=New-Object System.IO.Pipes.NamedPipeClientStream('.','QZXPIPE','InOut'); "
                              "$c.Connect(60000); $r=New-Object System.IO.StreamReader($c); $o=New-Object "
                              "System.IO.StreamWriter($c); $env:QZX_PASS=$r.ReadLine(); $e=''; $code=0; try { & { "
        + sharing_account_script()
        + " }; $code=$LASTEXITCODE } catch { $e=(($_ | Out-String) -replace '\\s+',' '); $code=1 }; "
          "$o.WriteLine($e); $o.Flush(); $c.Dispose(); exit $code";
    return "$ErrorActionPreference='Stop'; $pw=[Console]::In.ReadLine(); $name='qzx-'+[guid]::NewGuid().ToString('N'); "
           "$sec=New-Object System.IO.Pipes.PipeSecurity; $sec.AddAccessRule((New-Object "
           "System.IO.Pipes.PipeAccessRule([System.Security.Principal.WindowsIdentity]::GetCurrent().User,'ReadWrite',"
           "'Allow'))); $srv=New-Object System.IO.Pipes.NamedPipeServerStream($name,'InOut',1,'Byte','Asynchronous',0,"
           "0,$sec); $inner="
        + powershell_quote(inner)
        + ".Replace('QZXPIPE',$name); $enc=[Convert]::ToBase64String([Text.Encoding]::Unicode.GetBytes($inner)); try { "
          "$p=Start-Process -FilePath powershell.exe -Verb RunAs -PassThru -WindowStyle Hidden -ArgumentList "
          "'-NoProfile','-NonInteractive','-ExecutionPolicy','Bypass','-EncodedCommand',$enc } catch { exit 126 }; "
          "$a=$srv.BeginWaitForConnection($null,$null); while (-not $a.AsyncWaitHandle.WaitOne(200)) { if "
          "($p.HasExited) { exit 1 } }; $srv.EndWaitForConnection($a); $w=New-Object System.IO.StreamWriter($srv); "
          "$w.WriteLine($pw); $w.Flush(); $pw=$null; $e=(New-Object System.IO.StreamReader($srv)).ReadLine(); "
          "$p.WaitForExit(); if ($e) { [Console]::Out.Write($e) }; exit $p.ExitCode";
}

std::optional<std::string> create_sharing_account(const std::string& password)
{
    return on_windows ? windows_create_sharing_account(password) : linux_create(password);
}

std::optional<std::string> make_sharing_account(const std::string& password)
{
    if (auto refused = check_sharing_password(password))
        return refused;
    return create_sharing_account(password);
}

} // namespace core
