// MDF-e layout 3.00, road modal: the TX2 groups and where each range of the
// layout's field numbers lives. The road modal's own fields carry the prefix
// "rodo_" before their number ("RNTRC_rodo_2"). The text converts into the
// batch envelope enviMDFe, whose idLote and versao the header writes without
// ids. Everything below these groups comes from the official schemas.
#include "edoc/layouts/Layouts.h"

namespace edoc::layouts {

namespace {

constexpr const char* kRodo = "MDFe/infMDFe/infModal/rodo";

const TGrupoTx2 kGruposMDFe[] = {
    {"enviMDFe", "incluirenviMDFe", "salvarenviMDFe", "", "", true},
    {"infMunCarrega", "incluirinfMunCarrega", "salvarinfMunCarrega", "", "MDFe/infMDFe/ide"},
    {"infPercurso", "incluirinfPercurso", "salvarinfPercurso", "", "MDFe/infMDFe/ide"},
    {"infMunDescarga", "incluirinfMunDescarga", "salvarinfMunDescarga", "", "MDFe/infMDFe/infDoc"},
    {"infCTe", "incluirinfCTe", "salvarinfCTe", "infMunDescarga", "MDFe/infMDFe/infDoc/infMunDescarga"},
    {"infCT", "incluirinfCT", "salvarinfCT", "infMunDescarga", "MDFe/infMDFe/infDoc/infMunDescarga"},
    {"infNFe", "incluirinfNFe", "salvarinfNFe", "infMunDescarga", "MDFe/infMDFe/infDoc/infMunDescarga"},
    {"infNF", "incluirinfNF", "salvarinfNF", "infMunDescarga", "MDFe/infMDFe/infDoc/infMunDescarga"},
    {"lacres", "incluirlacres", "salvarlacres", "", "MDFe/infMDFe"},
    {"Rodo", "incluirRodo", "salvarRodo", "", kRodo},
    {"INFCIOT", "INCLUIRINFCIOT", "SALVARINFCIOT", "", "MDFe/infMDFe/infModal/rodo/infANTT"},
    {"condutor", "incluircondutor", "salvarcondutor", "", "MDFe/infMDFe/infModal/rodo/veicTracao"},
    {"veicReboque", "incluirveicReboque", "salvarveicReboque", "", kRodo},
    {"disp", "incluirdisp", "salvardisp", "", "MDFe/infMDFe/infModal/rodo/infANTT/valePed"},
    {"INFCONTRATANTE", "INCLUIRINFCONTRATANTE", "SALVARINFCONTRATANTE", "", "MDFe/infMDFe/infModal/rodo/infANTT"},
    {"seg", "incluirseg", "salvarseg", "", "MDFe/infMDFe"},
    {"NAVER", "INCLUIRNAVER", "SALVARNAVER", "seg", "MDFe/infMDFe/seg"},
    {"infPag", "incluirinfPag", "salvarinfPag", "", "MDFe/infMDFe/infModal/rodo/infANTT"},
    // A payment's components and instalments follow its group and belong
    // to it, the last payment written.
    {"Comp", "incluirComp", "salvarComp", "", "MDFe/infMDFe/infModal/rodo/infANTT/infPag"},
    {"infPrazo", "incluirinfPrazo", "salvarinfPrazo", "", "MDFe/infMDFe/infModal/rodo/infANTT/infPag"},
};

const TFaixaIds kFaixasMDFe[] = {
    // Numbers that two groups use for different fields: 42 is the modal
    // version in the header and the trailer owner's kind.
    {"42", "42", "MDFe/infMDFe/infModal/rodo/veicReboque/prop", "veicReboque"},
    {"42", "42", "MDFe/infMDFe/infModal", "enviMDFe"},
    // 33 is the issuer's address complement and the tractor owner's kind.
    {"33", "33", "MDFe/infMDFe/infModal/rodo/veicTracao/prop", "Rodo"},
    {"2", "3", "MDFe/infMDFe"},
    {"5", "20", "MDFe/infMDFe/ide"},
    {"21", "22", "MDFe/infMDFe/ide/infMunCarrega"},
    {"24", "24", "MDFe/infMDFe/ide/infPercurso"},
    {"26", "40", "MDFe/infMDFe/emit"},
    {"46", "47", "MDFe/infMDFe/infDoc/infMunDescarga"},
    {"49", "50", "MDFe/infMDFe/infDoc/infMunDescarga/infCTe"},
    {"58", "59", "MDFe/infMDFe/infDoc/infMunDescarga/infNFe"},
    {"69", "75", "MDFe/infMDFe/tot"},
    {"77", "77", "MDFe/infMDFe/lacres"},
    {"79", "80", "MDFe/infMDFe/infAdic"},
    {"153", "155", "MDFe/infMDFe/seg/infResp"},
    {"156", "157", "MDFe/infMDFe/seg/infSeg"},
    {"158", "159", "MDFe/infMDFe/seg"},
    {"179", "184", "MDFe/infMDFe/infRespTec"},
    {"191", "193", "MDFe/infMDFe/infModal/rodo/infANTT/infPag/infBanc"},
    {"215", "215", "MDFe/infMDFe/infModal/rodo/infANTT/infPag/infBanc"},
    {"194", "196", "MDFe/infMDFe/infModal/rodo/infANTT/infPag/Comp"},
    {"197", "199", "MDFe/infMDFe/infModal/rodo/infANTT/infPag/infPrazo"},
    {"185", "190", "MDFe/infMDFe/infModal/rodo/infANTT/infPag"},
    {"214", "218", "MDFe/infMDFe/infModal/rodo/infANTT/infPag"},
    {"200", "203", "MDFe/infMDFe/prodPred"},
    {"204", "206", "MDFe/infMDFe/prodPred/infLotacao/infLocalCarrega"},
    {"207", "209", "MDFe/infMDFe/prodPred/infLotacao/infLocalDescarrega"},
    {"210", "211", "MDFe/infMDFe/infModal/rodo/infANTT/infContratante"},
    {"219", "220", "MDFe/infMDFe/infModal/rodo/infANTT/infContratante/infContrato"},
    {"rodo_2", "rodo_2", "MDFe/infMDFe/infModal/rodo/infANTT"},
    {"rodo_3", "rodo_3", "MDFe/infMDFe/infModal/rodo/infANTT/infCIOT"},
    {"rodo_161", "rodo_161", "MDFe/infMDFe/infModal/rodo/infANTT/infCIOT"},
    {"rodo_172", "rodo_173", "MDFe/infMDFe/infModal/rodo/infANTT/infContratante"},
    {"rodo_5", "rodo_9", "MDFe/infMDFe/infModal/rodo/veicTracao"},
    {"rodo_11", "rodo_11", "MDFe/infMDFe/infModal/rodo/veicTracao/prop"},
    {"rodo_28", "rodo_32", "MDFe/infMDFe/infModal/rodo/veicTracao/prop"},
    {"rodo_34", "rodo_36", "MDFe/infMDFe/infModal/rodo/veicTracao"},
    {"rodo_13", "rodo_14", "MDFe/infMDFe/infModal/rodo/veicTracao/condutor"},
    {"rodo_16", "rodo_20", "MDFe/infMDFe/infModal/rodo/veicReboque"},
    {"rodo_22", "rodo_22", "MDFe/infMDFe/infModal/rodo/veicReboque/prop"},
    {"rodo_37", "rodo_41", "MDFe/infMDFe/infModal/rodo/veicReboque/prop"},
    {"rodo_43", "rodo_44", "MDFe/infMDFe/infModal/rodo/veicReboque"},
    {"rodo_25", "rodo_27", "MDFe/infMDFe/infModal/rodo/infANTT/valePed/disp"},
    {"rodo_71", "rodo_71", "MDFe/infMDFe/infModal/rodo/infANTT/valePed/disp"},
    {"rodo_212", "rodo_212", "MDFe/infMDFe/infModal/rodo/infANTT/valePed/disp"},
    {"rodo_213", "rodo_213", "MDFe/infMDFe/infModal/rodo/infANTT/valePed"},
};

const TCampoSemId kSemId[] = {
    {"idLote", "idLote"},
    {"versao", "@versao"},
};

}  // namespace

const TLeiaute kMDFe300 = {
    TTipoDocumento::MDFe, "3.00", "mdfe_3.00", "enviMDFe_v3.00.xsd", "enviMDFe", "",
    "MDFe/infMDFe/infModal", "mdfeModalRodoviario_v3.00.xsd", "rodo",
    kGruposMDFe, std::size(kGruposMDFe), kFaixasMDFe, std::size(kFaixasMDFe), nullptr, 0, kSemId, std::size(kSemId),
};

}  // namespace edoc::layouts
