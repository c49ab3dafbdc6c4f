#pragma once
#include "simam/ExportaSimam.h"

class TmodVESTRA;

// Copies a pregão into the audit-court tables, keyed by the procurement's identity.
namespace PreparaSimam {

// Prepares the pregão of the body and returns the procurement key for the review dialog.
// Asks before rebuilding an earlier preparation; with No the stored rows are kept as they
// are. The rebuild runs in one transaction: a failure keeps the earlier rows. Refuses (and
// writes nothing) when the body has no audit-court identity or the pregão's identity is not
// a whole number.
ChaveSimam prepara(TmodVESTRA& dm, int codigoOrgao, int codigoPregao);

// The procurement key of a pregão as it stands (identity, modality 6, year, number).
ChaveSimam chaveDoPregao(TmodVESTRA& dm, int codigoOrgao, int codigoPregao);

}  // namespace PreparaSimam
