// Small routines the posting and the item refresh call: whether the
// document's purchase orders are direct ones, whether the category demands
// an order, whether a warehouse may hold a material, and the storing of the
// document's XML with the new inbound invoice.
#include <string>

#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/detail/Consulta.h"
#include "inbound/U_Nota_Entrada_Flags.h"
#include "inbound/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Dialogs.h"
#include "vcl/StdCtrls.h"
#include "xmldom/XMLComponent.h"

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::verificaOrdemCompraDireta() {
    ordemCompraDireta = 0;
    const rtl::TStringList& ordens = Memo_OrdemCompra->Lines;
    if (ordens.Count() == 0) return;
    // Each listed order ("year/number") is a value of its own.
    foundation_detail::Consulta q;
    q.Linha("SELECT OC.DIRETA FROM KORVA_MAT.ORDEM_COMPRA OC");
    std::string lista;
    for (int i = 0; i < ordens.Count(); ++i) lista += (i ? ", :ORDEM" : ":ORDEM") + std::to_string(i);
    q.Linha(" WHERE OC.ANO_ORDEM_COMPRA || '/' || OC.NUMERO_ORDEM_COMPRA IN (" + lista + ")");
    for (int i = 0; i < ordens.Count(); ++i) q.ParamByName("ORDEM" + std::to_string(i)).SetAsString(ordens[i]);
    q.Open();
    if (!q.IsEmpty() && !q.FieldByName("DIRETA").IsNull() && q.FieldByName("DIRETA").AsInteger() == 1)
        ordemCompraDireta = 1;
}

bool TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::CategoriaExigeOrdemCompra(double Categoria) {
    foundation_detail::Consulta q;
    q.Linha("SELECT CT.OBRIGATORIO_ORDEM_COMPRA FROM KORVA_MAT.CATEGORIA_NOTA_ENTRADA CT "
            "WHERE CT.SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA_ENTRADA");
    q.ParamByName("CATEGORIA_ENTRADA").SetAsFloat(Categoria);
    q.Open();
    return !q.IsEmpty() && !q.FieldByName("OBRIGATORIO_ORDEM_COMPRA").IsNull() &&
           q.FieldByName("OBRIGATORIO_ORDEM_COMPRA").AsInteger() == 1;
}

bool TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::AlmoxarifadoPermitido(double Material, double Almoxarifado) {
    foundation_detail::Consulta q;
    q.Linha("select 1 from korva_mat.estoque where codigo_almoxarifado = :codigo_almoxarifado "
            "and codigo_material = :codigo_material");
    q.ParamByName("codigo_almoxarifado").SetAsFloat(Almoxarifado);
    q.ParamByName("codigo_material").SetAsFloat(Material);
    q.Open();
    if (!q.IsEmpty()) return true;
    const std::string msg = "ATENÇÃO: O almoxarifado " + rtl::FloatToStr(Almoxarifado) +
                            " não está permitido para o material/produto " + rtl::FloatToStr(Material) + "!" +
                            "\r\n" + "Verifique no Cadastro de Materiais, aba Estoque, os almoxarifados permitidos.";
    if (RecusaLevantaSemUsuario()) throw rtl::Exception(msg);
    vcl::MessageDlg(msg, vcl::mtInformation, {vcl::mbOK});
    return false;
}

bool TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RecusaLevantaSemUsuario() const {
    return U_Nota_Entrada_Flags::ImportacaoMultiCTe;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::GravaXMLNotaEntrada(double SequencialNotaEntrada) {
    // The whole document, however long: an authorised NF-e's XML runs to
    // many thousand characters and is the invoice's fiscal record.
    Q_GravaXML->Close();
    Q_GravaXML->ParamByName("ARQUIVO_XML").SetAsString(XMLDocument1->XML.Text());
    Q_GravaXML->ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetAsFloat(SequencialNotaEntrada);
    Q_GravaXML->ExecSQL();
}
