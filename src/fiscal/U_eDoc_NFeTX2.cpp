// The manager-server screen's steps around the shared NF-e text: the batch
// number line, the emission form stamped on an invoice, the model codes and
// the printer line's rule of this screen's printer box.
#include "fiscal/U_eDoc.h"
#include "foundation/U_KORVA.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "vcl/StdCtrls.h"

double TF_eDoc::gerarNumeroLoteNFe(rtl::TStringList& lote) {
    const double numero = U_KORVA::RetornaSequencia("korva_nfe.sq_numero_lote");
    lote.Add("NumLote=" + rtl::FloatToStr(numero));
    return numero;
}

void TF_eDoc::aplicarFormaEmissaoNota(TNFe& nfe) {
    TFormaEmissao forma;
    formaEmissaoAtual(forma);
    nfe.descricaoFormaEmissao = forma.descricao;
    setarFormaEmissaoNota(nfe.id_nota, forma.codigo, motivoContingencia());
}

std::string TF_eDoc::modeloDocumentoNota(double id_nota_fiscal) {
    std::string modelo;
    retornarModeloNota(modelo, id_nota_fiscal);
    return modelo;
}

std::string TF_eDoc::modeloDocumentoCupom(double id_cupom) {
    std::string modelo;
    retornarModeloCupom(modelo, id_cupom);
    return modelo;
}

std::string TF_eDoc::impressoraEdoc() {
    const std::string impressora = TF_eDoc_Base::impressoraEdoc();
    if (!impressora.empty() && ComboBoxImpressoras->ItemIndex() == 0) return {};
    return impressora;
}
