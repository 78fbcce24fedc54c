// The manager-server screen's CT-e text: the frame's builder with the
// recipients' e-mail line, and the batch header the server reads for the
// layouts before 4.00.
#include "db/Fields.h"
#include "db/Query.h"
#include "fiscal/U_eDoc.h"
#include "foundation/U_KORVA.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"

void TF_eDoc::montarTX2CTe(TCTe& cte) {
    TF_eDoc_Base::montarTX2CTe(cte, [this](rtl::TStringList& l, TCTe& c) { adicionarEmailDestinatarioCTe(c.id_cte, l); });
}

double TF_eDoc::gerarLoteCTe(rtl::TStringList& lote) {
    // The number is taken even when no header carries it, so batch numbers
    // never repeat across a layout change.
    const double numero = U_KORVA::RetornaSequencia("korva_fis.sq_cte_numero_lote");
    const std::string versao = Q_Parametros->FieldByName("versao_cte_modal").AsString();
    if (rtl::Trim(versao) == "4.00") return numero;
    lote.Add("incluirenviCTe");
    lote.Add("idLote=" + rtl::FloatToStr(numero));
    lote.Add("versao=" + versao);
    lote.Add("salvarenviCTe");
    return numero;
}
