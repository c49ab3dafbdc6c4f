#pragma once

class TmodVESTRA;

// Brings a database made by an earlier version up to date: probes the tables later versions
// introduced and creates the missing ones with their keys and fixed rows.
namespace SchemaUpgrade {
// Probes and the tables every screen needs; runs right after the login.
void startUpPart(TmodVESTRA& dm);
// Group/subgroup and audit-court tables; the main window runs it on activation.
void activationPart(TmodVESTRA& dm);
}  // namespace SchemaUpgrade
