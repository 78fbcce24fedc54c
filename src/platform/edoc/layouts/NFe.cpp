// NF-e and NFC-e, layouts 4.00 and 3.10: the TX2 groups and where each range
// of the published layout's field ids (the letter ids of the layout's field
// table, "cProd_I02") lives. Everything below those groups comes from the
// official schema.
#include "edoc/layouts/Layouts.h"

namespace edoc::layouts {

namespace {

const TGrupoTx2 kGruposNFe[] = {
    {"NFe", "INCLUIR", "SALVAR", "", "", true},
    {"ITEM", "INCLUIRITEM", "SALVARITEM", "NFe", "infNFe"},
    {"COBRANCA", "INCLUIRCOBRANCA", "SALVARCOBRANCA", "NFe", "infNFe/cobr"},
    {"Nref", "INCLUIRPARTE=Nref", "SALVARPARTE=Nref", "NFe", "infNFe/ide"},
    {"AUTXML", "INCLUIRPARTE=AUTXML", "SALVARPARTE=AUTXML", "NFe", "infNFe"},
    {"YA", "INCLUIRPARTE=YA", "SALVARPARTE=YA", "NFe", "infNFe"},
    {"YB", "INCLUIRPARTE=YB", "SALVARPARTE=YB", "NFe", "infNFe"},
    {"DI", "INCLUIRPARTE=DI", "SALVARPARTE=DI", "ITEM", "infNFe/det/prod"},
    {"ADI", "INCLUIRPARTE=ADI", "SALVARPARTE=ADI", "DI", "infNFe/det/prod/DI"},
    {"I05G", "INCLUIRPARTE=I05G", "SALVARPARTE=I05G", "ITEM", "infNFe/det/prod"},
    {"detExport", "INCLUIRPARTE=detExport", "SALVARPARTE=detExport", "ITEM", "infNFe/det/prod"},
    {"ExportInd", "INCLUIRPARTE=ExportInd", "SALVARPARTE=ExportInd", "detExport", "infNFe/det/prod/detExport"},
    {"LA18", "INCLUIRPARTE=LA18", "SALVARPARTE=LA18", "ITEM", "infNFe/det/prod/comb"},
};

// Narrow ranges before the wide ones of the same letters.
const TFaixaIds kFaixasNFe[] = {
    {"A01", "A99", "infNFe"},
    {"BA02", "BA02", "infNFe/ide/NFref"},
    {"BA03", "BA09", "infNFe/ide/NFref/refNF"},
    {"BA10", "BA18", "infNFe/ide/NFref/refNFP"},
    {"BA19", "BA19", "infNFe/ide/NFref"},
    {"BA20", "BA23", "infNFe/ide/NFref/refECF"},
    {"B01", "B99", "infNFe/ide"},
    {"C01", "C99", "infNFe/emit"},
    {"D01", "D99", "infNFe/avulsa"},
    {"E01", "E99", "infNFe/dest"},
    {"F01", "F99", "infNFe/retirada"},
    {"GA01", "GA99", "infNFe/autXML"},
    {"G01", "G99", "infNFe/entrega"},
    {"H01", "H99", "infNFe/det"},
    {"I05g", "I05j", "infNFe/det/prod/gCred"},
    {"I18", "I24", "infNFe/det/prod/DI"},
    {"I25", "I29", "infNFe/det/prod/DI/adi"},
    {"I50", "I51", "infNFe/det/prod/detExport"},
    {"I52", "I55", "infNFe/det/prod/detExport/exportInd"},
    {"I80", "I85", "infNFe/det/prod/rastro"},
    {"I01", "I99", "infNFe/det/prod"},
    {"J01", "J99", "infNFe/det/prod/veicProd"},
    {"K01", "K99", "infNFe/det/prod/med"},
    {"LA18", "LA21", "infNFe/det/prod/comb/origComb"},
    {"LA01", "LA99", "infNFe/det/prod/comb"},
    {"LB01", "LB01", "infNFe/det/prod"},
    {"L101", "L199", "infNFe/det/prod/comb"},
    {"L01", "L99", "infNFe/det/prod/arma"},
    {"M01", "M99", "infNFe/det/imposto"},
    {"NA01", "NA99", "infNFe/det/imposto/ICMSUFDest"},
    {"N01", "N99", "infNFe/det/imposto/ICMS"},
    {"O01", "O99", "infNFe/det/imposto/IPI"},
    {"P01", "P99", "infNFe/det/imposto/II"},
    {"Q01", "Q99", "infNFe/det/imposto/PIS"},
    {"R01", "R99", "infNFe/det/imposto/PISST"},
    {"S01", "S99", "infNFe/det/imposto/COFINS"},
    {"T01", "T99", "infNFe/det/imposto/COFINSST"},
    {"UA01", "UA99", "infNFe/det/impostoDevol"},
    {"U01", "U99", "infNFe/det/imposto/ISSQN"},
    {"VA01", "VA99", "infNFe/det/obsItem"},
    {"V01", "V99", "infNFe/det"},
    {"W17", "W22", "infNFe/total/ISSQNtot"},
    {"W23", "W30", "infNFe/total/retTrib"},
    {"W01", "W99", "infNFe/total/ICMSTot"},
    {"X25a", "X25b", "infNFe/transp"},
    {"X01", "X02", "infNFe/transp"},
    {"X03", "X10", "infNFe/transp/transporta"},
    {"X11", "X17", "infNFe/transp/retTransp"},
    {"X18", "X21", "infNFe/transp/veicTransp"},
    {"X22", "X25", "infNFe/transp/reboque"},
    {"X26", "X32", "infNFe/transp/vol"},
    {"X33", "X34", "infNFe/transp/vol/lacres"},
    {"YA09", "YA09", "infNFe/pag"},
    {"YA01", "YA99", "infNFe/pag/detPag"},
    {"YB01", "YB99", "infNFe/infIntermed"},
    {"Y01", "Y06", "infNFe/cobr/fat"},
    {"Y07", "Y10", "infNFe/cobr/dup"},
    {"ZA01", "ZA99", "infNFe/exporta"},
    {"ZB01", "ZB99", "infNFe/compra"},
    {"ZC01", "ZC99", "infNFe/cana"},
    {"ZD01", "ZD99", "infNFe/infRespTec"},
    {"ZX01", "ZX99", "infNFeSupl"},
    {"Z04", "Z06", "infNFe/infAdic/obsCont"},
    {"Z07", "Z09", "infNFe/infAdic/obsFisco"},
    {"Z10", "Z13", "infNFe/infAdic/procRef"},
    {"Z01", "Z99", "infNFe/infAdic"},
};

// Layout 3.10 has no detail group inside the payment, which repeats itself.
const TFaixaIds kFaixas310[] = {
    {"YA01", "YA99", "infNFe/pag"},
};

}  // namespace

const TLeiaute kNFe400 = {
    TTipoDocumento::NFe, "4.00", "nfe_4.00", "nfe_v4.00.xsd", "NFe", "enviNFe_v4.00.xsd", "", "", "",
    kGruposNFe, std::size(kGruposNFe), kFaixasNFe, std::size(kFaixasNFe), nullptr, 0, nullptr, 0,
};

const TLeiaute kNFe310 = {
    TTipoDocumento::NFe, "3.10", "nfe_4.00", "nfe_v3.10.xsd", "NFe", "enviNFe_v3.10.xsd", "", "", "",
    kGruposNFe, std::size(kGruposNFe), kFaixasNFe, std::size(kFaixasNFe), kFaixas310, std::size(kFaixas310), nullptr, 0,
};

}  // namespace edoc::layouts
