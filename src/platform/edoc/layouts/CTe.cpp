// CT-e layout 4.00, road modal: the TX2 groups and where each range of the
// layout's field numbers ("cUnid_274") lives. The numbers are those of the
// CT-e layout's field table; numbers given to fields added in later layouts
// (indIEToma_1406, CRT_1573 ...) sit beside the older ones. Everything below
// these groups comes from the official schema.
#include "edoc/layouts/Layouts.h"

namespace edoc::layouts {

namespace {

const TGrupoTx2 kGruposCTe[] = {
    {"CTe", "incluirCTe", "salvarCTe", "", "", true},
    {"InfNFe", "incluirInfNFe", "salvarInfNFe", "", "infCte/infCTeNorm/infDoc"},
    {"InfNF", "incluirInfNF", "salvarInfNF", "", "infCte/infCTeNorm/infDoc"},
    {"InfOutros", "incluirInfOutros", "salvarInfOutros", "", "infCte/infCTeNorm/infDoc"},
    {"infQ", "incluirinfQ", "salvarinfQ", "", "infCte/infCTeNorm/infCarga"},
    {"Comp", "incluirComp", "salvarComp", "", "infCte/vPrest"},
    {"compComp", "incluircompComp", "salvarcompComp", "", "infCte/vPrest"},
    {"valePed", "incluirvalePed", "salvarvalePed", "", "infCte/infCTeNorm/infModal/rodo"},
    {"moto", "incluirmoto", "salvarmoto", "", "infCte/infCTeNorm/infModal/rodo"},
    {"veic", "incluirveic", "salvarveic", "", "infCte/infCTeNorm/infModal/rodo"},
    {"seg", "incluirseg", "salvarseg", "", "infCte/infCTeNorm"},
    {"emiDocAnt", "incluiremiDocAnt", "salvaremiDocAnt", "", "infCte/infCTeNorm/docAnt"},
    {"idDocAntEle", "incluiridDocAntEle", "salvaridDocAntEle", "emiDocAnt",
     "infCte/infCTeNorm/docAnt/emiDocAnt/idDocAnt"},
    {"infCTeComp", "incluirinfCTeComp", "salvarinfCTeComp", "", "infCte"},
    {"infCTeMultimodal", "incluirinfCTeMultimodal", "salvarinfCTeMultimodal", "", "infCte/infCTeNorm/infServVinc"},
    {"ObsCont", "incluirObsCont", "salvarObsCont", "", "infCte/compl"},
};

const TFaixaIds kFaixasCTe[] = {
    // Numbers that two groups use for different fields.
    {"471", "472", "infCte/vPrest/Comp", "compComp"},
    // The complemented CT-e's key keeps its 2.00 name in the text.
    {"467", "467", "infCte/infCteComp", "infCTeComp", "chCTe"},
    {"1414", "1414", "infCte/infCteComp", "infCTeComp"},
    {"2", "3", "infCte"},
    {"36", "36", "infCte/ide/toma3"},
    {"38", "55", "infCte/ide/toma4"},
    {"601", "601", "infCte/ide/toma4"},
    {"4", "33", "infCte/ide"},
    {"602", "603", "infCte/ide"},
    {"672", "674", "infCte/ide"},
    {"1406", "1406", "infCte/ide"},
    {"87", "87", "infCte/compl"},
    {"89", "90", "infCte/compl/ObsCont"},
    {"95", "110", "infCte/emit"},
    {"1573", "1573", "infCte/emit"},
    {"112", "128", "infCte/rem"},
    {"604", "604", "infCte/rem"},
    {"132", "141", "infCte/infCTeNorm/infDoc/infNF"},
    {"605", "605", "infCte/infCTeNorm/infDoc/infNF"},
    {"156", "157", "infCte/infCTeNorm/infDoc/infNFe"},
    {"159", "163", "infCte/infCTeNorm/infDoc/infOutros"},
    {"801", "801", "infCte/infCTeNorm/infDoc/infOutros"},
    {"165", "180", "infCte/exped"},
    {"182", "197", "infCte/receb"},
    {"199", "215", "infCte/dest"},
    {"608", "608", "infCte/dest"},
    {"228", "229", "infCte/vPrest"},
    {"231", "232", "infCte/vPrest/Comp"},
    {"267", "267", "infCte/imp"},
    {"522", "531", "infCte/imp/ICMS"},
    {"609", "635", "infCte/imp/ICMS"},
    {"676", "683", "infCte/imp/ICMSUFFim"},
    {"271", "271", "infCte/infCTeNorm/infCarga"},
    {"671", "671", "infCte/infCTeNorm/infCarga"},
    {"274", "276", "infCte/infCTeNorm/infCarga/infQ"},
    {"284", "288", "infCte/infCTeNorm/docAnt/emiDocAnt"},
    {"1410", "1410", "infCte/infCTeNorm/docAnt/emiDocAnt/idDocAnt/idDocAntEle"},
    {"305", "305", "infCte/infCTeNorm/infModal/rodo"},
    {"636", "636", "infCte/infCTeNorm/infModal"},
    {"637", "640", "infCte/infCTeNorm/cobr/fat"},
    {"452", "452", "infCte/infCTeNorm/infCteSub"},
    {"1412", "1412", "infCte/infCTeNorm/infCteSub"},
    {"1415", "1415", "infCte/infCTeNorm/infServVinc/infCTeMultimodal"},
    {"471", "476", "infCte/infRespTec"},
};

}  // namespace

const TLeiaute kCTe400 = {
    TTipoDocumento::CTe, "4.00", "cte_4.00", "cte_v4.00.xsd", "CTe", "",
    "infCte/infCTeNorm/infModal", "cteModalRodoviario_v4.00.xsd", "rodo",
    kGruposCTe, std::size(kGruposCTe), kFaixasCTe, std::size(kFaixasCTe), nullptr, 0, nullptr, 0,
};

}  // namespace edoc::layouts
