// The cargo-system tab: the CT-e the cargo system issued, turned into an
// inbound note without a user. Every failure is written into the CT-e's
// error column, so that the row says why it was not imported.
#include <string>

#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/Aberturas.h"
#include "foundation/U_KORVA.h"
#include "foundation/aberturas/ImportacaoMultiCTe.h"
#include "foundation/detail/Consulta.h"
#include "inbound/taxrules/U_RegraImpostoEntrada.h"
#include "inbound/xmlimport/ServidorXML.h"
#include "inbound/xmlimport/U_Nota_Entrada_Novo.h"
#include "rtl/Classes.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Finally.h"
#include "rtl/Strings.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/cxControls.h"

namespace {

bool Complementar(db::TQuery& q) { return rtl::UpperCase(q.FieldByName("TIPO").AsString()) == "MULTICTE COMPLEMENTAR"; }

// The text of a configuration gap with where to mend it.
std::string Falta(const std::string& oque, const std::string& onde) {
    return "Não foi configurado " + oque + " para a importação do Multi Cte!\rVerifique em: Parâmetros Módulo de "
           "Vendas -> Aba \"Multi CTe\" -> " + onde + ".";
}

}  // namespace

void TF_Nota_Entrada_Novo::GravaLogErroMultiCTE(int FProtocoloIntegracao, const std::string& FMessage) {
    const bool complementar = Q_MultiCTE->Active() && !Q_MultiCTE->IsEmpty() && Complementar(*Q_MultiCTE);
    Aberturas::GravaLogErroMultiCTe(complementar, FProtocoloIntegracao, FMessage);
}

void TF_Nota_Entrada_Novo::NotificarErroMultiCTE(rtl::TObject*, const rtl::Exception& E) {
    GravaLogErroMultiCTE(Q_MultiCTE->FieldByName("PROTOCOLO_INTEGRACAO").AsInteger(), E.Message());
}

void TF_Nota_Entrada_Novo::view_MultiCTEDblClick(rtl::TObject*) { btnPosicinarInconcistencia->Click(); }

void TF_Nota_Entrada_Novo::btnImportarMultiCTEClick(rtl::TObject*) {
    db::TQuery& q = *Q_MultiCTE;
    if (!q.Active() || q.IsEmpty()) return;
    const int protocolo = q.FieldByName("PROTOCOLO_INTEGRACAO").AsInteger();
    try {
        GravaLogErroMultiCTE(protocolo, "");
        const std::string erro = [&]() -> std::string {
            // The cargo system keeps the authorised XML of a CT-e it later
            // cancelled (or that was denied): only an authorised one is
            // freight the company owes and may take the credit of.
            if (q.FieldByName("CTE_SITUACAO").AsString() != "A")
                return "Não é permitido importar o Multi Cte com situação \"" +
                       q.FieldByName("DESCRICAO_CTE_SITUACAO").AsString() + "\"! Apenas o CTe autorizado é importado.";
            if (!U_RegraImpostoEntrada::ImpostoEntradaAutomaticoAtivo())
                return "É necessário ativar as Regras de Imposto Automático para realizar a importação do Multi Cte";
            const rtl::Variant inicio = U_RegraImpostoEntrada::InicioImpostoEntradaAutomatico();
            if (!inicio.IsNullOrEmpty() &&
                int(q.FieldByName("CTE_DATA_EMISSAO").AsDateTime()) < int(inicio.AsDateTime()))
                return "Data de Emissão é \"anterior\" a data de ativação das Regras de Imposto Automático";
            Q_ParametroMultiCte->Close();
            Q_ParametroMultiCte->ParamByName("CODIGO_EMPRESA").SetAsFloat(EmpresaCombo());
            Q_ParametroMultiCte->Open();
            db::TQuery& p = *Q_ParametroMultiCte;
            auto valor = [&](const char* campo) { return p.IsEmpty() ? 0.0 : p.FieldByName(campo).AsFloat(); };
            id_categoria_MultiCTe = valor(Complementar(q) ? "MULTICTE_COMP_CATEGORIA" : "MULTICTE_CATEGORIA");
            if (id_categoria_MultiCTe == 0) return Falta("uma \"Categoria de Entrada\"", "\"Categoria CTe\"");
            if (valor("MULTICTE_CONTA_CONTABIL") == 0)
                return Falta("uma \"Conta Contábil\"", "Distribuição Financeira -> \"Conta Contábil\"");
            if (valor("POSSUI_CENTRO_CUSTO") == 1 && valor("MULTICTE_OBJETO_CUSTO") == 0)
                return Falta("um \"Objeto de Custo\"", "Distribuição Financeira -> \"Objeto de Custo\"");
            return "";
        }();
        if (!erro.empty()) {
            GravaLogErroMultiCTE(protocolo, erro);
        } else {
            pnlGerandoNota->SetBounds((Width - pnlGerandoNota->Width) / 2, (Height - pnlGerandoNota->Height) / 2,
                                      pnlGerandoNota->Width, pnlGerandoNota->Height);
            pnlGerandoNota->SetVisible(true);
            vcl::Application->ProcessMessages();
            // Hidden again also when the import fails.
            rtl::TFinally esconde([this] { pnlGerandoNota->SetVisible(false); });
            importaMultiCTeSelecionado(rtl::Variant(EmpresaCombo()), q.FieldByName("CTE_CHAVE_ACESSO").AsString(),
                                       q.FieldByName("NNF").AsString());
        }
    } catch (const std::exception& e) {
        GravaLogErroMultiCTE(protocolo, e.what());
    }
    btnLocalizaClick(btnLocaliza);
}

void TF_Nota_Entrada_Novo::importaMultiCTeSelecionado(const rtl::Variant& codigoEmpresa, const std::string& chave,
                                                     const std::string&) {
    db::TQuery& q = *Q_MultiCTE;
    Q_ParametrosEDoc->Close();
    Q_ParametrosEDoc->ParamByName("CODIGO_EMPRESA").SetValue(codigoEmpresa);
    Q_ParametrosEDoc->Open();
    codEmpresa = codigoEmpresa;
    // A freight already entered is not booked again; the posting checks
    // once more inside its transaction.
    xmlimport_detail::RecusaNotaJaCadastrada(codigoEmpresa.AsFloat(), chave);
    const std::string texto = q.FieldByName("CTE_XML").AsString();
    if (rtl::Trim(texto).empty())
        throw rtl::Exception("Erro ao importar XML do CTe: Chave de Acesso: " + chave + " não encontrada!");
    rtl::TStringList xml;
    xml.SetText(texto);
    // A GTVe marks the queue row of this CT-e, never the row the queue's own
    // note generation handled last (none when the CT-e has no queue row).
    const db::TField& fila = q.FieldByName("ID_MDECONSULTARETORNO");
    idFilaImportacao = fila.IsNull() ? 0 : fila.AsFloat();
    vcl::TForm* carga = nullptr;
    try {
        carga = carregaCTeV3(xml, "CTE");
    } catch (const std::exception& e) {
        throw rtl::Exception(std::string("Erro ao importar XML: ") + e.what() + " - Chave de Acesso: " + chave);
    }
    // That screen only checked the CT-e; the posting runs on one of its own.
    carga->Free();
    const std::string versao = retornaVersaoXML(xml, "CTE");

    // Errors that reach the application while the hidden screen posts are
    // written into the row instead of shown.
    vcl::TApplication& app = vcl::TApplication::Instance();
    app.OnException = [this](rtl::TObject* Sender, const rtl::Exception& E) { NotificarErroMultiCTE(Sender, E); };
    rtl::TFinally remove([&app] { app.OnException = nullptr; });
    const bool v3 = versao == "3.00";
    Aberturas::TelaAutomatica tela(v3 ? Aberturas::Abre<Aberturas::MapeamentoXMLAutomaticoV3>(this)
                           : Aberturas::Abre<Aberturas::MapeamentoXMLAutomaticoV2>(this));
    tela->DefineDestino(codigoEmpresa.AsFloat(),
                        Q_ParametrosEDoc->IsEmpty() ? std::string() : Q_ParametrosEDoc->FieldByName("UF").AsString());
    tela->DefineChave(chave);
    tela->DefineEspecie("CTE");
    tela->DefineImportacaoAutomatica(true);
    tela->CarregaXML(texto);
    tela->ExecutaWS("CTE");
    if (v3) {
        tela->HabilitaDesabilitaImpostoEntradaAutomatico();
        tela->CarregaDadosNotaFiscal();
    } else {
        tela->ExecutaFormShow();
    }
    // The note's dates are days: a search by period finds it on the last one.
    const rtl::TDateTime emissao = rtl::DateOf(q.FieldByName("CTE_DATA_EMISSAO").AsDateTime());
    tela->DefineDatas(emissao, emissao);
    tela->DefineCategoriaEntrada(rtl::IntToStr(int(id_categoria_MultiCTe)));
    if (v3) {
        db::TQuery& p = *Q_ParametroMultiCte;
        tela->DefineContabilMultiCte(p.FieldByName("CONTA").AsFloat(), p.FieldByName("MULTICTE_OBJETO_CUSTO").AsFloat(),
                                     p.FieldByName("DESCR_CONTA_CONTABIL_MC").AsString(),
                                     p.FieldByName("DESCR_OBJETO_CUSTO_MC").AsString());
    }
    tela->Grava();
}
