// The record rules of the inbound-invoice header: the defaults of a new
// header, the checks and completions of a save in their fixed order, the
// writes after it, the refusal of a delete, and the walk to the origin of a
// chain of complement documents.
#include <set>
#include <string>

#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "foundation/aberturas/Entrada.h"
#include "foundation/detail/Consulta.h"
#include "inbound/U_Nota_Entrada_Flags.h"
#include "inbound/xmlimport/U_Nota_Entrada_Novo.h"
#include "inbound/xmlimport/detail/Workspace.h"
#include "rtl/Strings.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"

using foundation_detail::Consulta;
using inbound_detail::Pergunta;
using inbound_detail::Recusa;
using inbound_detail::RecusaCaixa;
using inbound_detail::SituacaoNfePropria;
using inbound_detail::ValidaEmissaoCompra;

// What one save learns in a step and a later step reads.
struct TF_Nota_Entrada_Novo::TEstadoGravacao {
    // Written by RegraOrigemComplemento and read by RegraNumeroProprio, which picks the kind of
    // own number by it. A save that skipped the first rule would number a return as an ordinary
    // note.
    int devolucao = 0;               // the category's return flag (step 17)
    // Filled by RegraRecepcaoFluxo before it can return early. Q_Nota_EntradaBeforePost reads it
    // right after that call and RegraOrdensAnimais reads the next flag later, so that rule has to
    // stay ahead of both.
    bool solicitaRecepcao = false;   // the category asks for a reception number
    bool exigeOrdemAnimais = false;  // the category demands cattle orders
    // Known only after RegraPermissaoCategoria has read the category. RegraDataRecepcao does
    // nothing while it is false, so swapping those two calls would silently turn the date check
    // off.
    bool possuiRecepcaoFisica = false;
};

namespace {

// The const_cast is there because FieldByName is called on a non-const dataset. The three helpers
// here only read, so rules can use them without changing the row.
std::string Texto(const db::TDataSet& d, const char* campo) {
    return const_cast<db::TDataSet&>(d).FieldByName(campo).AsString();
}
// A field holding only blanks counts as empty here, unlike a bare AsString().empty().
bool Vazio(const db::TDataSet& d, const char* campo) { return rtl::Trim(Texto(d, campo)).empty(); }
double Numero(const db::TDataSet& d, const char* campo) {
    return const_cast<db::TDataSet&>(d).FieldByName(campo).AsFloat();
}

// The detail's members, nullptr while no detail form exists.
TNotaEntradaDetalheMembros* Membros(INotaEntradaDetalhe* d) { return d ? &d->Membros() : nullptr; }

// Guards each step of the chain. When this returns true the detail pointer is not null, and
// callers rely on that to use Membros without testing it again.
bool DetalheMostrando(INotaEntradaDetalhe* d) { return d && d->Form() && d->Form()->Showing(); }

// The detail shows the header as closed.
bool DetalheFechado(INotaEntradaDetalhe* d) {
    // The caption of the button is the state being read. Changing that text on the detail form
    // would make RegraModeloDocumento, RegraDataRecepcao and RegraMunicipiosFrete treat closed
    // headers as open. With no detail the answer is false and those rules run.
    TNotaEntradaDetalheMembros* m = Membros(d);
    return m && m->b_conferir_nota && m->b_conferir_nota->Caption() == "&Reabrir Nota";
}

// Accepts nullptr, so callers can hand over a control of a detail that does not exist.
void Foca(vcl::TWinControl* c) {
    if (c && c->CanFocus()) c->SetFocus();
}

// The save that takes the header from another situation to "F".
// A new header has no stored situation.
std::string SituacaoGravada(db::TDataSet& d) {
    // OldValue is the value the row had before the edit. The current value already holds the new
    // situation and could not show the change.
    const rtl::Variant v = d.FieldByName("SITUACAO").OldValue();
    return v.IsNullOrEmpty() ? std::string() : v.AsString();
}

// Stored "A" and now "F" is a closing. Stored "F" and still "F" is a plain edit of a closed note.
// A new header saved directly as "F" has an empty stored situation and so counts as a closing too.
bool Fechando(db::TDataSet& d) { return Texto(d, "SITUACAO") == "F" && SituacaoGravada(d) != "F"; }

}  // namespace

// ---- a new header ------------------------------------------------------------------------

void TF_Nota_Entrada_Novo::Q_Nota_EntradaAfterInsert(db::TDataSet& DataSet) {
    db::TDataSet& d = DataSet;
    // These defaults are set when the row is inserted, not when it is saved, so the save rules
    // find them filled unless something changed them in between.
    d.FieldByName("TIPO_FRETE").SetAsString("C");
    for (const char* c : {"TOTAL_PRODUTOS", "VALOR_SERVICO", "VALOR_TOTAL"}) d.FieldByName(c).SetAsFloat(0);
    {
        // The key is drawn at once because the save rules already search by it: RegraDuplicidade,
        // for instance, uses it to leave the note itself out of the count. An insert that is given
        // up leaves a gap in the sequence, since a drawn value does not come back.
        Consulta q;
        q.Linha("SELECT KORVA_MAT.SQ_NOTA_ENTRADA.NEXTVAL SEQUENCIAL FROM DUAL ");
        q.Open();
        d.FieldByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(q.FieldByName("SEQUENCIAL").Value());
    }
    // The company comes from the workspace's company query. A code of 0 there means none is
    // chosen, and then the one from U_KORVA::RetornaEmpresa is used. The lookup below needs this
    // final code.
    if (!Q_Empresa->Active()) Q_Empresa->Open();
    double empresa = Q_Empresa->FieldByName("CODIGO_EMPRESA").AsFloat();
    if (empresa == 0) empresa = U_KORVA::RetornaEmpresa().AsFloat();
    d.FieldByName("CODIGO_EMPRESA").SetAsFloat(empresa);
    {
        Consulta q;
        q.Linha("SELECT E.RAZAO_SOCIAL, E.UF, P.CODIGO_PAIS FROM KORVA_FIS.EMPRESA E, KORVA_FIS.PAIS P")
            .Linha(" WHERE E.ID_PAIS = P.ID_PAIS AND E.CODIGO_EMPRESA = :CODIGO_EMPRESA");
        q.ParamByName("CODIGO_EMPRESA").SetAsFloat(empresa);
        q.Open();
        d.FieldByName("RAZAO_SOCIAL_EMPRESA").SetValue(q.FieldByName("RAZAO_SOCIAL").Value());
        d.FieldByName("UF_EMPRESA").SetValue(q.FieldByName("UF").Value());
        d.FieldByName("CODIGO_PAIS").SetValue(q.FieldByName("CODIGO_PAIS").Value());
        // Only this country code gets a prefilled series. An electronic document model would need
        // the "A" replaced, because RegraDocumentoEletronico accepts numeric series only.
        if (q.FieldByName("CODIGO_PAIS").AsInteger() == 598) d.FieldByName("SERIE").SetAsString("A");
    }
    d.FieldByName("CONFERIDA").SetAsString("N");
    // Taken from the server's clock, not the workstation's, and cut to the day, so that it can be
    // compared with other dates without a time of day getting in the way.
    d.FieldByName("DATA_ENTRADA").SetAsDateTime(rtl::DateOf(U_KORVA::RetornaDataServidor()));
    d.FieldByName("SENHA").SetAsFloat(U_KORVA::RetornaSequencia("Korva_Mat.SQ_Senha_Nota"));
    for (const char* c : {"SUBSTITUICAO_ICMS", "FRETE", "DESCONTOS", "DESPESAS_ACESSORIAS", "VALOR_IPI", "VALOR_SERVICO"})
        d.FieldByName(c).SetAsFloat(0);
    // Code and description are separate fields and must be set together: the save rules test
    // SITUACAO, while Q_Nota_EntradaAfterPost tests the text in DESCRICAO_SITUACAO.
    d.FieldByName("SITUACAO").SetAsString("A");
    d.FieldByName("DESCRICAO_SITUACAO").SetAsString("ABERTA");
    // A starting value only. For a return category RegraOrigemDevolucao decides it again on the
    // first save, as "D" or "M".
    d.FieldByName("ORIGEM").SetAsString("M");
    d.FieldByName("TRANSFERENCIA").SetAsFloat(0);
    d.FieldByName("CODIGO_INDICE").SetAsFloat(1);
    d.FieldByName("IMPORTADA").SetAsFloat(0);
    d.FieldByName("TIPO_DOCUMENTOS_RELACIONADOS").SetAsString("NE");
    for (const char* c : {"RATEIO_MANUAL", "VOUCHER", "VOUCHER_UTILIZADO", "VALOR_RESSARCIMENTO", "VALOR_FCP_ST"})
        d.FieldByName(c).SetAsFloat(0);
    if (DetalheNovo) DetalheNovo->HabilitaFornecedorOuCliente(0);
}

// ---- the save ----------------------------------------------------------------------------

void TF_Nota_Entrada_Novo::Q_Nota_EntradaBeforePost(db::TDataSet& DataSet) {
    db::TDataSet& d = DataSet;
    // Taken once at the start, so that the rules below share one answer to whether the header is
    // new.
    const bool inserindo = d.State() == db::dsInsert;
    // Created anew for each save, so nothing learned about one header can reach the next one.
    TEstadoGravacao e;
    // Comes before the rules that write into the row, so a refused header is left as it was.
    // Recusa ends the save by raising EAbort, and nothing after it runs.
    if (!d.FieldByName("IMPORTACAO_QUIVELOR_API").IsNull())
        Recusa("Esse Documento foi importado pela API Contábil e não pode ser Reaberto! Para manutenção utilizar o "
               "cadastro de Manutenção Nota Entrada! ",
               vcl::mtError);
    // The order matters because later rules use what earlier ones wrote, either in the row or in
    // the state passed along. A rule that only refuses can be placed more freely than one that
    // fills a field or a flag.
    RegraChaveRecusada(d);
    RegraSerieProdutor(d);
    RegraParteInformada(d);
    RegraDuplicidade(d);
    RegraPartesInativas(d);
    RegraModeloDocumento(d);
    RegraCategoriaFornecedor(d, inserindo);
    RegraDocumentoEletronico(d);
    RegraComplementoDeSi(d);
    RegraDatasOrdemCompra(d);
    // May set ORIGEM to "D", which RegraTravaNumeracao tests. If it ran after that rule, a new
    // return note would be numbered without the lock.
    RegraOrigemDevolucao(d, inserindo);
    // Fills the two category flags of the state, of which the reception flag is needed by the test
    // that follows.
    RegraRecepcaoFluxo(d, e);
    if (e.solicitaRecepcao && d.FieldByName("ID_RECEPCAO_PRODUTO").IsNull())
        Recusa("A categoria usada esta marcada que Solicita Recepção , porém não existe recepção para esta nota.\r"
               "Informe uma Recepção!",
               vcl::mtError);
    RegraContaObjetoCusto(d);
    RegraOrigemComplemento(d, e);
    // The lock has to be held before RegraNumeroProprio draws the number. In the opposite order
    // two connections could draw the same one.
    RegraTravaNumeracao(d, inserindo);
    // May turn the situation into "C". A header that was about to be closed then no longer counts
    // as closing, and RegraBensFrota at the end lets it pass.
    RegraNotaPropriaCancelada(d);
    RegraNumeroProprio(d, e, inserindo);
    RegraOrdensAnimais(e);
    // Zero is accepted. Only a total below zero stops the save, for example products of 100 with a
    // discount of 120.
    if (Numero(d, "VALOR_TOTAL") < 0)
        Recusa("O valor total não pode ser negativo! Por favor, verifique se já foi informado o valor total dos "
               "Produtos ou dos Serviços ou se o valor do desconto não está deixando o total da nota com valor "
               "Negativo!",
               vcl::mtWarning);
    RegraTimbrado(d);
    RegraParcelaContrato(d);
    RegraPermissaoCategoria(d, e);
    // Searches the reception by note number and series, so it must come after the own number was
    // drawn, and after RegraPermissaoCategoria filled its flag.
    RegraDataRecepcao(d, e);
    RegraMunicipiosFrete(d, inserindo);
    RegraBensFrota(d, e);
}

// A key the tax service reported cancelled or not found is kept out.
void TF_Nota_Entrada_Novo::RegraChaveRecusada(db::TDataSet& d) {
    // The reported state lives in the detail form. Without a detail, or before it has reported
    // anything, the text is empty and the rule lets the note pass.
    TNotaEntradaDetalheMembros* m = Membros(DetalheNovo);
    const std::string erro = m && m->ErroChaveAcessoSefaz ? *m->ErroChaveAcessoSefaz : std::string();
    const std::string situacao = rtl::Trim(erro);
    if ((situacao == "CANCELADA" || situacao == "NÃO LOCALIZADA") && !Vazio(d, "CHAVE_ACESSO_NFE"))
        Recusa("Não é permitido gravar essa Nota com a Chave de acesso " + Texto(d, "CHAVE_ACESSO_NFE") +
                   " pois ela se encontra com a situação " + erro + ", na SEFAZ! Por favor,verifique! ",
               vcl::mtError);
}

// A producer's NF-e takes a series from 920 to 969; a series that is no
// number is outside the range too.
void TF_Nota_Entrada_Novo::RegraSerieProdutor(db::TDataSet& d) {
    // Applies only while the detail marks the note as a producer's. An empty series passes. Of the
    // others, 919 and 970 are refused, 920 and 969 are accepted, and "A" is refused because it is
    // no number.
    TNotaEntradaDetalheMembros* m = Membros(DetalheNovo);
    if (!m || !m->vNFE_Produtor_Rural || *m->vNFE_Produtor_Rural != 1 || Texto(d, "SERIE").empty()) return;
    int serie = 0;
    if (!rtl::TryStrToInt(rtl::Trim(Texto(d, "SERIE")), serie) || serie < 920 || serie > 969)
        Recusa("Série de NF-e Produtor Rural fora do invervalo permitido (920 a 969)! Por favor, verifique "
               "configuração nos Parametros Comerciais, aba Faturamento!",
               vcl::mtError);
}

void TF_Nota_Entrada_Novo::RegraParteInformada(db::TDataSet& d) {
    // For a note read from an XML the party is not demanded here. The flag is global state, so
    // whoever sets it decides this for the saves that follow.
    if (U_Nota_Entrada_Flags::NotaImportadaXML) return;
    // The party edit is bound to the customer for return categories.
    TNotaEntradaDetalheMembros* m = Membros(DetalheNovo);
    std::string campo, rotulo;
    // The edit's own binding says which party is wanted, and its label gives the word for the
    // message. Both follow the detail, so the rule needs no knowledge of the category in this
    // case.
    if (m && m->DBEdit1 && m->Label1) {
        campo = m->DBEdit1->DataField();
        rotulo = m->Label1->Caption();
    } else {
        // Without those controls the row's DEVOLUCAO decides: 1 asks for the customer, another
        // value for the supplier.
        const bool cliente = d.FieldByName("DEVOLUCAO").AsInteger() == 1;
        campo = cliente ? "CODIGO_CLIENTE" : "CODIGO_FORNECEDOR";
        rotulo = cliente ? "Cliente" : "Fornecedor";
    }
    // An edit bound to no field gives an empty name, and then nothing is checked.
    if (!campo.empty() && d.FieldByName(campo).AsString().empty())
        Recusa("Informe o " + rotulo + " para prosseguir com o cadastro da Nota de Entrada", vcl::mtError);
}

void TF_Nota_Entrada_Novo::RegraDuplicidade(db::TDataSet& d) {
    // Counts other headers of the same company, party, number, series, species and origin. The
    // note's own key is excluded, because on an edit it would otherwise find itself.
    Consulta q;
    q.Linha("SELECT COUNT(*) QTDE FROM KORVA_MAT.NOTA_ENTRADA")
        .Linha(" WHERE Sequencial_Nota_Entrada <> :SEQUENCIAL_NOTA_ENTRADA")
        .Linha("   AND codigo_empresa = :CODIGO_EMPRESA");
    // Supplier and customer codes are separate numberings, yet NVL folds them into one value. The
    // IS NULL or IS NOT NULL test keeps them apart: a note of supplier 15 must not match a note of
    // customer 15.
    const bool semFornecedor = d.FieldByName("CODIGO_FORNECEDOR").IsNull();
    if (semFornecedor)
        q.Linha("   AND codigo_fornecedor IS NULL AND nvl(codigo_fornecedor,codigo_cliente) = :PARTE");
    else
        q.Linha("   AND codigo_fornecedor IS NOT NULL AND nvl(codigo_fornecedor,codigo_cliente) = :PARTE");
    // A missing number is compared as 0. The species is compared in upper case on both sides, so
    // "NFe" and "NFE" are the same document here.
    q.Linha("   AND nota_entrada = NVL(:NOTA_ENTRADA, 0)")
        .Linha("   AND serie = :SERIE")
        .Linha("   AND upper(especie) = upper(:ESPECIE)")
        .Linha("   AND origem = :ORIGEM");
    // A rural property narrows the search: the same number from two properties of one producer is
    // no duplicate. Without one the condition is left out, and notes of any property match. The
    // parameter exists only in the first case and is bound under the same test.
    const bool propriedade = !d.FieldByName("ID_PROPRIEDADE_RURAL").IsNull();
    if (propriedade) q.Linha("   AND id_propriedade_rural = :ID_PROPRIEDADE_RURAL");
    q.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(d.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    q.ParamByName("CODIGO_EMPRESA").SetValue(d.FieldByName("CODIGO_EMPRESA").Value());
    q.ParamByName("PARTE").SetValue(d.FieldByName(semFornecedor ? "CODIGO_CLIENTE" : "CODIGO_FORNECEDOR").Value());
    // The type is given explicitly so that a note without a number still binds as a numeric null,
    // which the NVL in the statement turns into 0.
    q.ParamByName("NOTA_ENTRADA").DataType = db::ftFloat;
    q.ParamByName("NOTA_ENTRADA").SetValue(d.FieldByName("NOTA_ENTRADA").Value());
    q.ParamByName("SERIE").SetAsString(Texto(d, "SERIE"));
    q.ParamByName("ESPECIE").SetAsString(Texto(d, "ESPECIE"));
    q.ParamByName("ORIGEM").SetAsString(Texto(d, "ORIGEM"));
    if (propriedade) q.ParamByName("ID_PROPRIEDADE_RURAL").SetValue(d.FieldByName("ID_PROPRIEDADE_RURAL").Value());
    q.Open();
    // A duplicate only asks. "Yes" lets the save go on to the next rules, and any other answer
    // aborts it without a further message.
    if (q.FieldByName("QTDE").AsInteger() > 0 &&
        !Pergunta("Já existe uma Nota Fiscal lançada com os dados informados, divergindo apenas caracteres em "
                  "maiúsculo ou minúsculo no campo \"Espécie\".\rDeseja realmente gravar essa Nota Fiscal?",
                  vcl::mtConfirmation))
        rtl::Abort();
}

void TF_Nota_Entrada_Novo::RegraPartesInativas(db::TDataSet& d) {
    struct Parte {
        const char* Tabela;
        const char* Chave;
        const char* Campo;
        const char* Nome;
        const char* Mensagem;
    };
    // One row per party that a header can name: table and key column to look in, the header's code
    // field, the header's name field and the refusal. A further kind of party needs only a row
    // here.
    static const Parte kPartes[] = {
        {"korva_mat.fornecedor", "codigo_fornecedor", "CODIGO_FORNECEDOR", "RAZAO_SOCIAL_FORNECEDOR",
         "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {"korva_fin.cliente", "codigo_cliente", "CODIGO_CLIENTE", "RAZAO_SOCIAL_CLIENTE",
         "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {"KORVA_VEN.Transportadora", "Sequencial_Transportadora", "SEQUENCIAL_TRANSPORTADORA", "RAZAO_SOCIAL",
         "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "},
        {"KORVA_RH.Funcionario", "codigo_funcionario", "CODIGO_FUNCIONARIO", "NOME",
         "Atenção! Esse Solicitante encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
    };
    for (const Parte& p : kPartes) {
        const db::TField& codigo = d.FieldByName(p.Campo);
        // A party counts as informed only with a code other than 0 and a name in the row. A code
        // whose name was not loaded is passed over, not refused.
        if (codigo.IsNull() || codigo.AsFloat() == 0 || Vazio(d, p.Nome)) continue;
        // Activity belongs to the entity, not to the supplier, customer, carrier or employee
        // record, so the entity's code is fetched first. A record without an entity is asked about
        // as 0.
        const rtl::Variant entidade = U_KORVA::RetornaCampo(p.Tabela, "id_entidade", p.Chave, "", codigo.Value());
        if (U_KORVA::EntidadeAtiva(entidade.IsNullOrEmpty() ? 0 : entidade.AsFloat()) == 0)
            Recusa(p.Mensagem, vcl::mtError);
    }
}

void TF_Nota_Entrada_Novo::RegraModeloDocumento(db::TDataSet& d) {
    // A header shown as closed may keep a missing model, so that old notes can still be saved.
    if (DetalheFechado(DetalheNovo) || !Vazio(d, "CODIGO_MODELO_DOCUMENTO")) return;
    try {
        // Recusa raises EAbort. It is caught only to lead the user to the field and then thrown
        // again; swallowing it would let the save continue without a model.
        Recusa("É necessário informar o Modelo do Documento na Aba Dados! ", vcl::mtError);
    } catch (const rtl::EAbort&) {
        if (TNotaEntradaDetalheMembros* m = Membros(DetalheNovo)) {
            // The page is changed before the focus moves, because Foca passes over a control that
            // cannot take the focus at that moment.
            if (m->PageControl1 && m->TabSheetItens) m->PageControl1->SetActivePage(m->TabSheetItens);
            if (DetalheMostrando(DetalheNovo)) Foca(m->DBEdtModeloDocumento);
        }
        throw;
    }
}

void TF_Nota_Entrada_Novo::RegraCategoriaFornecedor(db::TDataSet& d, bool inserindo) {
    Consulta c;
    c.Linha("SELECT C.DEVOLUCAO, C.EXIGE_ORDEM_COMPRA_ANIMAIS, C.ATIVA ")
        .Linha("  FROM KORVA_MAT.CATEGORIA_NOTA_ENTRADA C ")
        .Linha(" WHERE C.SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA ");
    c.ParamByName("CATEGORIA").SetValue(d.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value());
    c.Open();
    // An unknown category is not refused here. RegraPermissaoCategoria looks up the same code
    // later and refuses when it finds no row.
    if (c.IsEmpty()) return;
    // In a return category the party is the customer, so an existing, active supplier is demanded
    // only of the other categories.
    if (c.FieldByName("DEVOLUCAO").AsInteger() != 1) {
        Consulta f;
        f.Linha("SELECT /*PRG #1754*/ codigo_fornecedor, Razao_Social, UF, forma_calculo_difal FROM KORVA_MAT.Fornecedor")
            .Linha("WHERE (CODIGO_FORNECEDOR = :cgc) AND SITUACAO = 'A' ");
        f.ParamByName("CGC").SetAsString(Texto(d, "CODIGO_FORNECEDOR"));
        f.Open();
        if (f.IsEmpty()) {
            try {
                Recusa("Fornecedor inexistente ou inativo!", vcl::mtError);
            } catch (const rtl::EAbort&) {
                // The detail is showing, so Membros cannot give nullptr here.
                if (DetalheMostrando(DetalheNovo)) Foca(Membros(DetalheNovo)->DBEdit1);
                throw;
            }
        }
        // The supplier's setting replaces the header's on each save, also on an edit. A supplier
        // without one leaves the header's value alone.
        if (!f.FieldByName("FORMA_CALCULO_DIFAL").AsString().empty())
            d.FieldByName("FORMA_CALCULO_DIFAL").SetAsString(f.FieldByName("FORMA_CALCULO_DIFAL").AsString());
    }
    // Tested on new headers only, and a null ATIVA counts as active here. RegraPermissaoCategoria
    // applies its own test, ATIVA = 1, to edits as well.
    if (c.FieldByName("ATIVA").AsInteger() == 0 && !c.FieldByName("ATIVA").IsNull() && inserindo)
        Recusa("Categoria informada não está ativa!", vcl::mtError);
}

void TF_Nota_Entrada_Novo::RegraDocumentoEletronico(db::TDataSet& d) {
    // ModeloEletronico is also false when the detail disabled the key edit, so this branch is not
    // limited to paper models. None of the key checks below run then.
    if (!ModeloEletronico()) {
        // Cleared only where the save writes the key: the stored key of a note
        // the firm issues, or of an imported one, stays, and so must the row's.
        const db::TField& imprime = d.FieldByName("IMPRIME_NOTA");
        if (d.State() == db::dsInsert ||
            (!imprime.IsNull() && imprime.AsInteger() == 0 && d.FieldByName("IMPORTADA").AsInteger() != 1))
            d.FieldByName("CHAVE_ACESSO_NFE").Clear();
        return;
    }
    TNotaEntradaDetalheMembros* m = Membros(DetalheNovo);
    // Refuses, puts the focus on the field and throws again. Code after a call to it can count on
    // the condition being met: past the series test below, the series is a number.
    auto avisa = [&](const std::string& texto, vcl::TWinControl* foco) {
        try {
            Recusa(texto, vcl::mtWarning);
        } catch (const rtl::EAbort&) {
            Foca(foco);
            throw;
        }
    };
    if (Vazio(d, "CHAVE_ACESSO_NFE"))
        avisa("Para o Modelo de Documento Digitado é Obrigatório Informar a Chave de Acesso!",
              m ? m->DBEdit_ChaveAcessoNFe : nullptr);
    int serie = 0;
    // An empty series fails as well, since it does not convert. The converted value is compared
    // with the key further down.
    if (!rtl::TryStrToInt(rtl::Trim(Texto(d, "SERIE")), serie))
        avisa("Para Documento Eletrônico é Permitido Apenas Série Numérica, Por Favor Verifique!", m ? m->DBEdit3 : nullptr);

    // The tax numbers the key must carry: the party's (the rural property's
    // when there is one) and the firm's own.
    std::string cnpjParte;
    // The rural property goes first, then the supplier, then the customer. For a property the
    // statement takes the first number it finds: the property's own CNPJ, the rancher's CPF or
    // CNPJ as his flag says, and at last the digits of his entity's number.
    if (!Vazio(d, "ID_PROPRIEDADE_RURAL")) {
        Consulta p;
        p.Linha("SELECT est.codigo_orgao_sefaz,")
            .Linha("       nvl(p.cnpj_propriedade, nvl(decode(pec.possui_cnpj,0,pec.cpf_cnpj, pec.cnpj), "
                   "korva.so_numero(en.cpf_cnpj))) cpf_cnpj ")
            .Linha("  FROM korva_pec.propriedade_rural p, korva_fin.cep, korva_fin.cidade cid, korva_mat.estado est,")
            .Linha("       korva_pec.pecuarista pec, korva_ven.entidade en")
            .Linha(" WHERE cep.cep = p.cep")
            .Linha("   AND cid.id_cidade = cep.codigo_cidade")
            .Linha("   AND est.uf = cid.uf")
            .Linha("   AND pec.id_pecuarista = p.id_pecuarista")
            .Linha("   AND en.id_entidade = pec.id_entidade")
            .Linha("   AND p.id_propriedade_rural = :ID_PROPRIEDADE_RURAL");
        p.ParamByName("ID_PROPRIEDADE_RURAL").SetValue(d.FieldByName("ID_PROPRIEDADE_RURAL").Value());
        p.Open();
        cnpjParte = p.FieldByName("CPF_CNPJ").AsString();
    } else if (!Vazio(d, "CODIGO_FORNECEDOR")) {
        cnpjParte = Texto(d, "CGC_FORNECEDOR");
    } else {
        cnpjParte = Texto(d, "CGC_CLIENTE");
    }
    // Stays empty while the workspace has no company chosen, and is passed on like that.
    std::string cnpjProprio;
    if (Q_Empresa->Active() && Q_Empresa->FieldByName("CODIGO_EMPRESA").AsFloat() != 0) {
        Consulta p;
        p.Linha(" select korva.so_numero(e.cgc) cgc  ")
            .Linha("   from korva_fis.empresa e")
            .Linha("  where e.codigo_empresa = :codigo_empresa");
        p.ParamByName("CODIGO_EMPRESA").SetAsFloat(Q_Empresa->FieldByName("CODIGO_EMPRESA").AsFloat());
        p.Open();
        cnpjProprio = p.FieldByName("CGC").AsString();
    }

    // An access key begins with the numeric code of the issuer's state, while the row holds only
    // the letters, so the state table has to translate. An unknown state or one without a code
    // stops the save, since the key could not be checked.
    const std::string uf = Texto(d, "UF_CLIENTE_FORNECEDOR");
    Consulta est;
    est.Linha("SELECT /*PRG #1754*/ codigo_orgao_sefaz FROM korva_mat.estado").Linha("WHERE UF = :uf ");
    est.ParamByName("UF").SetAsString(uf);
    est.Open();
    if (est.IsEmpty())
        Recusa("Estado (" + uf + ") Informado no Cadastro do fornecedor, Não Informado no Cadastro de Estado, Por "
                                 "Favor Verifique o Cadastro!",
               vcl::mtWarning);
    const db::TField& codigo = est.FieldByName("CODIGO_ORGAO_SEFAZ");
    if (codigo.IsNull() || codigo.AsInteger() == 0)
        Recusa("É Necessário informar o Código do Orgão Sefaz para o Estado " + uf +
                   ", Esse Código deve ser informado no Cadastro de estado!",
               vcl::mtWarning);

    // A model that is no number stays 0 and is compared with the key as such.
    int modelo = 0, numero = 0;
    rtl::TryStrToInt(rtl::Trim(Texto(d, "CODIGO_MODELO_DOCUMENTO")), modelo);
    numero = int(d.FieldByName("NOTA_ENTRADA").AsInteger());
    // Checks the key against the state, party, issue date, model, series and number typed in the
    // header, and against the firm's own number. An empty result means that it agrees.
    const std::string erro = U_KORVA::ValidaChaveAcesso(Texto(d, "CHAVE_ACESSO_NFE"), int(codigo.AsInteger()), cnpjParte,
                                                        d.FieldByName("DATA_EMISSAO").AsDateTime(), modelo, serie,
                                                        numero, cnpjProprio);
    if (erro.empty()) return;
    // Without the detail on screen the key is reported in a box and the save
    // goes on; the unattended cargo-system import saves without one.
    if (!DetalheMostrando(DetalheNovo)) {
        // Has to return before the box: in the unattended import nobody is there to close it, and
        // the program would wait. The mismatch does not stop that save.
        if (U_Nota_Entrada_Flags::ImportacaoMultiCTe) return;
        vcl::MessageDlg(erro, vcl::mtWarning, {vcl::mbOK}, 0);
        return;
    }
    // With the detail on screen the same mismatch is a refusal, because the user can correct the
    // key in the focused edit.
    avisa(erro, m ? m->DBEdit_ChaveAcessoNFe : nullptr);
}

void TF_Nota_Entrada_Novo::RegraComplementoDeSi(db::TDataSet& d) {
    // Number and series must both coincide to be the same document. Note 1234/1 complementing
    // 1234/2 passes, while 1234/1 complementing 1234/1 is refused.
    if (Numero(d, "NOTA_COMPLEMENTO") != Numero(d, "NOTA_ENTRADA") || Texto(d, "SERIE") != Texto(d, "SERIE_COMPLEMENTO"))
        return;
    RecusaCaixa("O N° da NF(" + Texto(d, "NOTA_ENTRADA") + "/" + Texto(d, "SERIE") + ")" +
                    " não pode ser igual ao N° da NF Complementar(" + Texto(d, "NOTA_COMPLEMENTO") + "/" +
                    Texto(d, "SERIE_COMPLEMENTO") + ")",
                ".:: Advertência ::.");
}

void TF_Nota_Entrada_Novo::RegraDatasOrdemCompra(db::TDataSet& d) {
    // The detail answers for itself when it exists. Without it the category of the row is asked,
    // so the unattended save follows the same kind of setting.
    const bool validar = DetalheNovo ? DetalheNovo->validar_emissao_compra()
                                     : ValidaEmissaoCompra(d.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value());
    if (!validar) return;
    Consulta q;
    q.Linha(" select 1 from korva_mat.v_ordem_compra_entregue o ")
        .Linha("  where o.sequencial_nota_entrada = :sequencial_nota ")
        .Linha("    and o.data_emissao > :emissao_nota ");
    q.ParamByName("SEQUENCIAL_NOTA").SetValue(d.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    q.ParamByName("EMISSAO_NOTA").DataType = db::ftDate;
    q.ParamByName("EMISSAO_NOTA").SetValue(d.FieldByName("DATA_EMISSAO").Value());
    q.Open();
    if (!q.IsEmpty())
        Recusa("ATENÇÃO: Há orden(s) de compra(s) com a emissão maior que a emissão da nota !", vcl::mtError);
}

void TF_Nota_Entrada_Novo::RegraOrigemDevolucao(db::TDataSet& d, bool inserindo) {
    // The origin is settled when the header is created. Changing the category of an existing note
    // does not move it to another origin.
    if (!inserindo) return;
    Consulta q;
    q.Linha("SELECT devolucao, imprime_nota_devolucao FROM KORVA_MAT.Categoria_Nota_Entrada ")
        .Linha("WHERE Sequencial_Categoria_Entrada = :Sequencial_Categoria_Entrada");
    q.ParamByName("SEQUENCIAL_CATEGORIA_ENTRADA").SetValue(d.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value());
    q.Open();
    // "D" marks a return the firm prints itself, and "M" the other returns. Categories that are no
    // return leave ORIGEM untouched.
    if (q.FieldByName("DEVOLUCAO").AsInteger() == 1)
        d.FieldByName("ORIGEM").SetAsString(q.FieldByName("IMPRIME_NOTA_DEVOLUCAO").AsInteger() == 1 ? "D" : "M");
}

void TF_Nota_Entrada_Novo::RegraRecepcaoFluxo(db::TDataSet& d, TEstadoGravacao& e) {
    Consulta c;
    c.Linha("select devolucao, atualiza_estoque_entrada, nota_complemento, solicita_numero_recepcao,")
        .Linha("       exige_ordem_compra_animais")
        .Linha("  from korva_mat.categoria_nota_entrada")
        .Linha(" where sequencial_categoria_entrada = :p_sequencial_categoria_entrada");
    c.ParamByName("P_SEQUENCIAL_CATEGORIA_ENTRADA").SetValue(d.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value());
    c.Open();
    // Both flags are stored before the early return below, because later rules need them in any
    // flow and for returns too.
    e.solicitaRecepcao = c.FieldByName("SOLICITA_NUMERO_RECEPCAO").AsInteger() == 1;
    e.exigeOrdemAnimais = c.FieldByName("EXIGE_ORDEM_COMPRA_ANIMAIS").AsInteger() == 1;
    const int devolucao = int(c.FieldByName("DEVOLUCAO").AsInteger());
    if (vFluxoEntrada != "EN" || devolucao == 1) return;

    // The starting point for BuscaNFOrigem. Without a complement category it is used as it stands,
    // so the reception is searched by the note's own number and series.
    TRetornoNFOrigem nf;
    nf.codigo_empresa = Numero(d, "CODIGO_EMPRESA");
    nf.sequencial_nota_entrada = Numero(d, "SEQUENCIAL_NOTA_ENTRADA");
    nf.Nota_Entrada = Numero(d, "NOTA_ENTRADA");
    nf.Serie = Texto(d, "SERIE");
    nf.Nota_Complemento = Numero(d, "NOTA_COMPLEMENTO");
    nf.Serie_Complemento = Texto(d, "SERIE_COMPLEMENTO");
    nf.devolucao = devolucao;
    nf.cod_cli_for = Numero(d, "CODIGO_FORNECEDOR");
    // Goods are received under the original document, not under its complement. If note 500
    // complements 400 and 400 complements 300, the search below runs for 300.
    if (c.FieldByName("NOTA_COMPLEMENTO").AsInteger() == 1) nf = BuscaNFOrigem(nf);

    Consulta r;
    r.Linha(" SELECT r.id_recepcao_produto ")
        .Linha("   FROM korva_ven.recepcao_produto r ")
        .Linha("  WHERE r.numero_nota_entrada = :nota_entrada ")
        .Linha("    AND r.serie               = :serie ")
        .Linha("    AND r.id_entidade         = :id_entidade ");
    r.ParamByName("NOTA_ENTRADA").SetAsFloat(nf.Nota_Entrada);
    r.ParamByName("SERIE").SetAsString(nf.Serie);
    // The reception stores the entity, while the header has the supplier's code, so the code is
    // translated. After the walk it is the party of the origin document.
    r.ParamByName("ID_ENTIDADE").SetValue(
        U_KORVA::RetornaCampo("korva_mat.fornecedor", "id_entidade", "codigo_fornecedor", "", nf.cod_cli_for));
    r.Open();
    const bool existeRecepcao = !r.IsEmpty();
    if (c.FieldByName("ATUALIZA_ESTOQUE_ENTRADA").AsString() == "S") {
        if (existeRecepcao && e.solicitaRecepcao && d.FieldByName("ID_RECEPCAO_PRODUTO").IsNull())
            Recusa("Não existe recepção para esta nota. É necessário recepcionar a mercadoria.", vcl::mtError);
    } else if (existeRecepcao) {
        // A reception means that goods came in. Under a category that leaves the stock alone they
        // would be recorded as received without entering it, so the note is refused.
        Recusa("A categoria usada é do tipo \"não atualiza estoque entrada\", porém existe recepção para esta "
               "nota.\rNão é possível gravar a nota.",
               vcl::mtError);
    }
}

void TF_Nota_Entrada_Novo::RegraContaObjetoCusto(db::TDataSet& d) {
    TNotaEntradaDetalheMembros* m = Membros(DetalheNovo);
    if (!m || !m->plano_contas_unificado || *m->plano_contas_unificado != 1) return;
    // Called with the header's current CODIGO_EMPENHO before Q_ContaContabil is read, as the tests
    // below depend on what that query holds.
    DetalheNovo->verifica_conta_contabil(Numero(d, "CODIGO_EMPENHO"));
    db::TQuery* conta = m->Q_ContaContabil;
    // An account that has cost objects takes only an active one linked to it. A header with no
    // object fails too, because comparing with null finds no row.
    if (conta && conta->Active() && conta->FieldByName("POSSUI_OBJETO_CUSTO").AsInteger() >= 1) {
        Consulta o;
        o.Linha("SELECT /*PRG #1754*/ O.CODIGO_OBJETO_CUSTO \"Objeto Custo\", O.DESCRICAO \"Descrição\" FROM "
                "KORVA_GER.OBJETO_CUSTO O WHERE O.ATIVO = 1 ")
            .Linha("   AND EXISTS (SELECT 1 FROM korva_fis.conta_contabil_objeto_custo co WHERE co.codigo_objeto_custo "
                   "= o.codigo_objeto_custo ")
            .Linha("                  AND co.codigo_conta_contabil = :codigo_conta_contabil)")
            .Linha("   AND O.codigo_objeto_custo = :codigo_objeto_custo");
        o.ParamByName("CODIGO_CONTA_CONTABIL").SetValue(conta->FieldByName("CODIGO_CONTA_CONTABIL").Value());
        o.ParamByName("CODIGO_OBJETO_CUSTO").SetValue(d.FieldByName("CODIGO_OBJETO_CUSTO").Value());
        o.Open();
        if (o.IsEmpty())
            Recusa("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ", vcl::mtError);
    }
    // An account without cost centres must carry no cost object, so a leftover from a previously
    // chosen account is removed instead of refused.
    if (conta && conta->Active() && conta->FieldByName("POSSUI_CENTRO_CUSTO").AsInteger() == 0 &&
        !d.FieldByName("CODIGO_OBJETO_CUSTO").IsNull())
        d.FieldByName("CODIGO_OBJETO_CUSTO").Clear();
    if (d.FieldByName("CODIGO_EMPENHO").IsNull()) return;
    Consulta c;
    // Accepts an active financial account only when it belongs to the note's company, or to a
    // company that has the note's company as a branch, and when it has no accounts below it:
    // postings go to the lowest level of the plan.
    c.Linha("SELECT /*PRG #1754*/ E.CODIGO_EMPENHO")
        .Linha("  FROM KORVA_GER.EMPENHO E, KORVA_FIS.CONTA_CONTABIL CC")
        .Linha(" WHERE E.CODIGO_EMPENHO = CC.CONTA")
        .Linha("   AND E.ATIVO = 1")
        .Linha("   AND E.TIPO_EMPENHO_FINANCEIRO = 1")
        .Linha("   AND (CC.CODIGO_EMPRESA = :CODIGO_EMPRESA")
        .Linha("        OR CC.CODIGO_EMPRESA IN (SELECT FI.CODIGO_EMPRESA FROM KORVA_FIS.FILIAL FI")
        .Linha("                                  WHERE FI.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA))")
        .Linha("   AND KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0")
        .Linha("   AND E.CODIGO_EMPENHO = :CODIGO_EMPENHO");
    c.ParamByName("CODIGO_EMPRESA").SetValue(d.FieldByName("CODIGO_EMPRESA").Value());
    c.ParamByName("CODIGO_EMPENHO").SetValue(d.FieldByName("CODIGO_EMPENHO").Value());
    c.Open();
    if (c.IsEmpty())
        Recusa("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É necessário "
               "configurá-la no cadastro de Plano de Contas! ",
               vcl::mtError);
}

// A return complement needs its origin document before the header closes.
void TF_Nota_Entrada_Novo::RegraOrigemComplemento(db::TDataSet& d, TEstadoGravacao& e) {
    const rtl::Variant categoria = d.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value();
    auto campo = [&](const char* c) {
        // A missing category or an empty flag counts as 0, so both read as "no".
        const rtl::Variant v =
            U_KORVA::RetornaCampo("KORVA_MAT.CATEGORIA_NOTA_ENTRADA", c, "SEQUENCIAL_CATEGORIA_ENTRADA", "", categoria);
        return v.IsNullOrEmpty() ? 0 : int(v.AsInteger());
    };
    const int complemento = campo("NOTA_COMPLEMENTO");
    // Stored before the return below. RegraNumeroProprio needs it for each return, not just for
    // those that are complements.
    e.devolucao = campo("DEVOLUCAO");
    if (complemento != 1 || e.devolucao != 1) return;
    // Series and party travel bound, never inside the statement's text.
    Consulta q;
    q.Linha("SELECT SEQUENCIAL_NOTA_ENTRADA FROM KORVA_MAT.NOTA_ENTRADA WHERE NOTA_ENTRADA = :1")
        .Linha("AND ( SERIE = :SERIE_COMPLEMENTO AND NVL(CODIGO_CLIENTE,CODIGO_FORNECEDOR) = :CODIGO_CLIENTE)");
    q.ParamByName("1").SetAsString(Texto(d, "NOTA_COMPLEMENTO"));
    q.ParamByName("SERIE_COMPLEMENTO").SetAsString(Texto(d, "SERIE_COMPLEMENTO"));
    q.ParamByName("CODIGO_CLIENTE").SetValue(d.FieldByName("CODIGO_CLIENTE").Value());
    q.Open();
    // A missing origin stops only the closing. An open header can be saved while its origin is
    // still to be entered. The query runs in both cases, but its result matters just here.
    if (q.IsEmpty() && Fechando(d))
        RecusaCaixa("A categoria Informada (" + Texto(d, "NOME_CATEGORIA") +
                        ") é do tipo \"Nota de Complemento\" e necessita da NF de Origem. \rA NF informada (" +
                        Texto(d, "NOTA_COMPLEMENTO") + "-" + Texto(d, "SERIE_COMPLEMENTO") + ") não existe.",
                    ".:: Advertência ::.");
}

// The own NF-e numbering of production: both invoice tables stay locked
// until the save's transaction ends, so no other connection draws the same
// number meanwhile.
void TF_Nota_Entrada_Novo::RegraTravaNumeracao(db::TDataSet& d, bool inserindo) {
    // Only a new, self-printed return in production takes the lock. An edit keeps the number it
    // has, and locking for it would make other users wait without need.
    if (utiliza_nfe != 1 || tipo_ambiente != 1 || Texto(d, "ORIGEM") != "D" || !inserindo) return;
    U_KORVA::TravaNumeracaoNotas();
}

void TF_Nota_Entrada_Novo::RegraNotaPropriaCancelada(db::TDataSet& d) {
    const double chave = Numero(d, "SEQUENCIAL_NOTA_ENTRADA");
    const std::string situacao = DetalheNovo ? DetalheNovo->retornaSituacaoNfe(chave) : SituacaoNfePropria(chave);
    // The cancelled NF-e wins over whatever situation the row is being saved with. The change is
    // made in the row before the post, so it is written by the same save.
    if (situacao == "C" && Texto(d, "SITUACAO") != "C") d.FieldByName("SITUACAO").SetAsString("C");
}

void TF_Nota_Entrada_Novo::RegraNumeroProprio(db::TDataSet& d, const TEstadoGravacao& e, bool inserindo) {
    // Only a new note that the firm prints gets a number drawn. On an edit a second draw would
    // change the number of an existing document.
    if (!inserindo || d.FieldByName("IMPRIME_NOTA").AsInteger() != 1) return;
    TNotaEntradaDetalheMembros* m = Membros(DetalheNovo);
    const bool produtor = m && m->vNFE_Produtor_Rural && *m->vNFE_Produtor_Rural == 1;
    // A return goes before the producer test: a producer's return is numbered as "DS", not as
    // "NEP".
    const char* tipo = e.devolucao == 1 ? "DS" : produtor ? "NEP" : "NE";
    Consulta propria;
    // The detail's own query is used when it exists and brings its statement along. Only the local
    // one needs its text set. Both are expected to have the same two parameters and a NUMERO_NOTA
    // column.
    db::TQuery* q = m && m->Q_NumeroNFe ? m->Q_NumeroNFe : &propria;
    if (q == &propria)
        propria.Linha("SELECT /*PRG #1753*/ KORVA_MAT.GERAR_NUMERO_NFE(:CODIGO_EMPRESA,:TIPO_NOTA) NUMERO_NOTA FROM DUAL");
    q->Close();
    q->ParamByName("CODIGO_EMPRESA").SetValue(d.FieldByName("CODIGO_EMPRESA").Value());
    q->ParamByName("TIPO_NOTA").SetAsString(tipo);
    q->Open();
    // Replaces any number already in the header. Rules that search by number from here on see the
    // drawn one.
    d.FieldByName("NOTA_ENTRADA").SetValue(q->FieldByName("NUMERO_NOTA").Value());
}

void TF_Nota_Entrada_Novo::RegraOrdensAnimais(const TEstadoGravacao& e) {
    TNotaEntradaDetalheMembros* m = Membros(DetalheNovo);
    // The check needs the detail, where the orders are listed, and its own switch turned on.
    // Without a detail the category's demand is not applied.
    if (!e.exigeOrdemAnimais || !m || !m->valida_ordem_compra_animais || !*m->valida_ordem_compra_animais) return;
    db::TQuery* ordens = m->qryOrdCompAnimais;
    // A list that was never opened counts as no orders.
    if (!ordens || !ordens->Active() || ordens->IsEmpty())
        Recusa("A Categoria informada exige que seja informada ao menos uma ordem de compra de animais!!", vcl::mtError);
}

void TF_Nota_Entrada_Novo::RegraTimbrado(db::TDataSet& d) {
    if (!Q_ConfigKorva->Active()) Q_ConfigKorva->Open();
    if (Q_ConfigKorva->FieldByName("CODIGO_PAIS_EMPRESA").AsInteger() != 5860 || d.FieldByName("NUMERO_TIMBRADO").IsNull())
        return;
    Consulta q;
    // The first half searches by supplier. The second serves notes whose party is a customer: it
    // goes over the shared entity to the supplier record, because the stamped numbers are
    // registered under suppliers. UNION drops a row found both ways.
    q.Linha("select c.id_controle_timbrado, c.data_validade")
        .Linha("  from korva_fis.controle_timbrado c")
        .Linha(" where c.codigo_fornecedor = :codigo_fornecedor")
        .Linha("   and c.numero_timbrado = :numero_timbrado")
        .Linha("union")
        .Linha("select c.id_controle_timbrado, c.data_validade")
        .Linha("  from korva_fis.controle_timbrado c, korva_mat.fornecedor f, korva_fin.cliente cc")
        .Linha(" where cc.codigo_cliente = :codigo_cliente")
        .Linha("   and f.id_entidade = cc.id_entidade")
        .Linha("   and c.codigo_fornecedor = f.codigo_fornecedor")
        .Linha("   and c.numero_timbrado = :numero_timbrado")
        .Linha(" order by 2 asc");
    q.ParamByName("CODIGO_FORNECEDOR").SetValue(d.FieldByName("CODIGO_FORNECEDOR").Value());
    q.ParamByName("CODIGO_CLIENTE").SetValue(d.FieldByName("CODIGO_CLIENTE").Value());
    q.ParamByName("NUMERO_TIMBRADO").SetAsString(Texto(d, "NUMERO_TIMBRADO"));
    q.Open();
    if (q.IsEmpty()) Recusa("Número Timbrado inválido ou não cadastrado! Por favor, verifique!", vcl::mtError);
    // The rows are sorted by validity, so with several matches the one expiring first is taken.
    // Its key and validity are copied together to keep them from describing different records.
    d.FieldByName("ID_CONTROLE_TIMBRADO").SetValue(q.FieldByName("ID_CONTROLE_TIMBRADO").Value());
    d.FieldByName("DATA_VALIDADE").SetValue(q.FieldByName("DATA_VALIDADE").Value());
}

void TF_Nota_Entrada_Novo::RegraParcelaContrato(db::TDataSet& d) {
    TNotaEntradaDetalheMembros* m = Membros(DetalheNovo);
    if (!m || !m->contrato_despesa || *m->contrato_despesa != 1 || d.FieldByName("ID_CONTRATO").IsNull()) return;
    // An entry on the due date itself is accepted, and so is an instalment without a due date.
    if (!d.FieldByName("VENCIMENTO_PARCELA").IsNull() &&
        d.FieldByName("VENCIMENTO_PARCELA").AsDateTime() < d.FieldByName("DATA_ENTRADA").AsDateTime())
        Recusa("Atenção! A data de entrada da nota não pode ser maior que a data de vencimento da parcela do título "
               "do contrato!",
               vcl::mtError);
}

void TF_Nota_Entrada_Novo::RegraPermissaoCategoria(db::TDataSet& d, TEstadoGravacao& e) {
    Consulta q;
    // Returns a row only if the category is active and open to this user. A null permission switch
    // means open to everybody. USER is the database session's login, so the right follows the
    // connection and not a name kept by the program.
    q.Linha("SELECT t.descricao, t.possui_recepcao_fisica, t.solicitar_boletim_ocorrencia")
        .Linha("  FROM KORVA_MAT.Categoria_Nota_Entrada t")
        .Linha(" WHERE t.SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA")
        .Linha("   AND t.ATIVA = 1")
        .Linha("   AND (NVL(t.UTILIZA_PERMISSAO_USUARIO, 0) = 0")
        .Linha("        OR EXISTS (SELECT 1 FROM KORVA_MAT.CATEGORIA_ENTRADA_USUARIO Z")
        .Linha("                    WHERE Z.SEQUENCIAL_CATEGORIA_ENTRADA = t.SEQUENCIAL_CATEGORIA_ENTRADA")
        .Linha("                      AND Z.USUARIO = USER))");
    q.ParamByName("SEQUENCIAL_CATEGORIA_ENTRADA").SetValue(d.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value());
    q.Open();
    // An inactive category ends here as well, under the same message, as the statement does not
    // tell the cases apart.
    if (q.IsEmpty())
        Recusa("Usuário não possui permissão para a Categoria escolhida! Por favor, verifique!", vcl::mtError);
    e.possuiRecepcaoFisica = q.FieldByName("POSSUI_RECEPCAO_FISICA").AsInteger() == 1;
}

void TF_Nota_Entrada_Novo::RegraDataRecepcao(db::TDataSet& d, const TEstadoGravacao& e) {
    // Closed headers keep their entry date, and so do categories without a physical reception.
    if (DetalheFechado(DetalheNovo) || !e.possuiRecepcaoFisica) return;
    Consulta q;
    // The reception is the supplier's own entity's: the supplier's code is
    // no entity code (the two number apart), so the entity is the one the
    // supplier's row names.
    q.Linha("SELECT R.ID_RECEPCAO_PRODUTO, R.DATA_RECEPCAO")
        .Linha("  FROM KORVA_VEN.RECEPCAO_PRODUTO R, KORVA_MAT.FORNECEDOR F")
        .Linha(" WHERE R.NUMERO_NOTA_ENTRADA = :NOTA_ENTRADA")
        .Linha("   AND R.SERIE = :SERIE")
        .Linha("   AND R.CODIGO_EMPRESA = :EMPRESA")
        .Linha("   AND F.ID_ENTIDADE = R.ID_ENTIDADE")
        .Linha("   AND F.CODIGO_FORNECEDOR = :FORNECEDOR")
        .Linha("   AND R.TIPO_DOCUMENTO = 'N'");
    q.ParamByName("NOTA_ENTRADA").SetValue(d.FieldByName("NOTA_ENTRADA").Value());
    q.ParamByName("SERIE").SetAsString(Texto(d, "SERIE"));
    q.ParamByName("EMPRESA").SetValue(d.FieldByName("CODIGO_EMPRESA").Value());
    q.ParamByName("FORNECEDOR").SetValue(d.FieldByName("CODIGO_FORNECEDOR").Value());
    q.Open();
    // No reception yet is no error for this rule.
    if (q.IsEmpty()) return;
    const rtl::TDateTime recepcao = q.FieldByName("DATA_RECEPCAO").AsDateTime();
    if (d.FieldByName("DATA_ENTRADA").AsDateTime() == recepcao) return;
    const std::string qual = "Recepção Física no. " + q.FieldByName("ID_RECEPCAO_PRODUTO").AsString() +
                             " feita na data: " + q.FieldByName("DATA_RECEPCAO").AsString() + "!";
    // Moving the entry date could not cure an issue date after the reception, so this case is
    // refused outright. With a reception on the 10th, an issue on the 11th is refused, while an
    // issue on the 9th goes on to the question.
    if (d.FieldByName("DATA_EMISSAO").AsDateTime() > recepcao)
        Recusa("Atenção! Existem problemas com a Data Emissão e Entrada da Nota. A Data Emissão da Nota está maior "
               "que a Data da Recepção Física das mercadorias! " +
                   qual + " Verifique!",
               vcl::mtWarning);
    // Declining does not keep the differing date: it aborts the save. With an entry on the 12th
    // and a reception on the 10th, "Yes" stores the 10th.
    if (!Pergunta("Atenção! A Data Entrada da Nota está diferente da Data da Recepção Física das mercadorias! " + qual +
                      " Deseja atualizar a Data Entrada da Nota? (S/N)",
                  vcl::mtInformation))
        rtl::Abort();
    d.FieldByName("DATA_ENTRADA").SetAsDateTime(recepcao);
}

void TF_Nota_Entrada_Novo::RegraMunicipiosFrete(db::TDataSet& d, bool inserindo) {
    if (DetalheFechado(DetalheNovo)) return;
    // Compared as text after trimming, so the code must be written exactly like this; "057" would
    // not be recognised.
    const std::string modelo = rtl::Trim(Texto(d, "CODIGO_MODELO_DOCUMENTO"));
    if (modelo != "57" && modelo != "63" && modelo != "67") return;
    // A note already stored as closed is spared, so that notes closed without these fields remain
    // editable. A new header is checked even when it is saved as closed.
    if (!inserindo && SituacaoGravada(d) == "F") return;
    if (d.FieldByName("ORIGEM_FRETE").IsNull())
        Recusa("Atenção! Para os Modelos Documento 57, 63 e 67 é obrigatório informar o campo Município Origem. Por "
               "favor, verifique!",
               vcl::mtError);
    if (d.FieldByName("DESTINO_FRETE").IsNull())
        Recusa("Atenção! Para os Modelos Documento 57, 63 e 67 é obrigatório informar o campo Município Destino. Por "
               "favor, verifique!",
               vcl::mtError);
}

void TF_Nota_Entrada_Novo::RegraBensFrota(db::TDataSet& d, const TEstadoGravacao&) {
    // The distribution may be incomplete while the note is open. The item rows are examined only
    // by the save that closes it.
    if (!Fechando(d)) return;
    const rtl::Variant seq = d.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
    Consulta cat;
    cat.Linha("SELECT C.INFORMAR_EQUIPAMENTO_ITEM")
        .Linha("  FROM KORVA_MAT.NOTA_ENTRADA N, KORVA_MAT.CATEGORIA_NOTA_ENTRADA C")
        .Linha(" WHERE C.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA")
        .Linha("   AND N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA");
    cat.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(seq);
    cat.Open();
    if (cat.FieldByName("INFORMAR_EQUIPAMENTO_ITEM").AsInteger() != 1) return;
    Consulta bem;
    // A null asset and an asset of 0 both mean that none was given. One such row is enough to
    // refuse the closing.
    bem.Linha("SELECT 1 FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA O")
        .Linha(" WHERE O.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA")
        .Linha("   AND NVL(O.ID_BEM, 0) = 0");
    bem.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(seq);
    bem.Open();
    if (!bem.IsEmpty())
        Recusa("Atenção! Na Distribuição Financeira, o Patrimônio não foi informado!\r\nPor favor, verifique!",
               vcl::mtError);
    Consulta frota;
    // Fuel is recognised by the material's group and family as set in the fleet parameters of the
    // note's company. NVL makes a missing quantity or mileage equal to 0, so the loop below
    // catches both in one test.
    frota.Linha("SELECT NVL(O.QUANTIDADE_COMBUSTIVEL, 0) QUANTIDADE_COMBUSTIVEL, NVL(O.KM_ATUAL, 0) KM_ATUAL")
        .Linha("  FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA O, KORVA_MAT.MATERIAL M, KORVA_FRO.PARAMETRO_EMPRESA P")
        .Linha(" WHERE O.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA")
        .Linha("   AND M.CODIGO_MATERIAL = O.CODIGO_MATERIAL")
        .Linha("   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA")
        .Linha("   AND M.CODIGO_GRUPO = P.CODIGO_GRUPO_COMBUSTIVEL")
        .Linha("   AND M.CODIGO_FAMILIA = P.CODIGO_FAMILIA_COMBUSTIVEL");
    frota.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(seq);
    frota.ParamByName("CODIGO_EMPRESA").SetValue(d.FieldByName("CODIGO_EMPRESA").Value());
    frota.Open();
    for (; !frota.Eof(); frota.Next())
        if (frota.FieldByName("QUANTIDADE_COMBUSTIVEL").AsFloat() == 0 || frota.FieldByName("KM_ATUAL").AsFloat() == 0)
            Recusa("Atenção! Na Distribuição Financeira, Favor informar em Frotas - Quantidade e KM Atual !\r\nPor "
                   "favor, verifique!",
                   vcl::mtError);
}

bool TF_Nota_Entrada_Novo::ModeloEletronico() {
    const rtl::Variant eletronico =
        U_KORVA::RetornaCampo("KORVA_FIS.MODELO_DOCUMENTO_EFD", "ELETRONICO", "ID_MODELO_DOCUMENTO_EFD", "",
                              Q_Nota_Entrada->FieldByName("ID_MODELO_DOCUMENTO_EFD").Value());
    // A document model that is not registered, or has no flag, is treated as not electronic.
    if (eletronico.IsNullOrEmpty() || eletronico.AsInteger() != 1) return false;
    // The key edit is enabled unless the detail form disabled it.
    TNotaEntradaDetalheMembros* m = Membros(DetalheNovo);
    // Without a detail the flag alone decides. A disabled edit makes the answer false, since the
    // user could not type a key that the rule would then demand.
    return !m || !m->DBEdit_ChaveAcessoNFe || m->DBEdit_ChaveAcessoNFe->Enabled();
}

TRetornoNFOrigem TF_Nota_Entrada_Novo::BuscaNFOrigem(const TRetornoNFOrigem& NF) {
    // When no origin is found, the caller gets its own document back unchanged.
    TRetornoNFOrigem atual = NF;
    // A chain that returns to a document already walked ends there.
    std::set<double> visitados{NF.sequencial_nota_entrada};
    // Each round searches the document that the current one complements and makes it the current
    // one. With 500 complementing 400 and 400 complementing 300, two rounds end at 300, and the
    // third finds nothing and leaves the loop.
    for (;;) {
        db::TQuery& q = *Q_BuscaNFOrigem;
        q.Close();
        q.ParamByName("CODIGO_EMPRESA").SetAsFloat(atual.codigo_empresa);
        q.ParamByName("NOTA_COMPLEMENTO").SetAsFloat(atual.Nota_Complemento);
        q.ParamByName("SERIE_COMPLEMENTO").SetAsString(atual.Serie_Complemento);
        q.ParamByName("DEVOLUCAO").SetAsInteger(atual.devolucao);
        q.ParamByName("CLI_FOR").SetAsFloat(atual.cod_cli_for);
        q.Open();
        if (q.IsEmpty()) break;
        const double seq = q.FieldByName("SEQUENCIAL_NOTA_ENTRADA").AsFloat();
        // Tested before anything is copied, so the last new document is the result. If A points to
        // B and B back to A, the walk returns B. Without this test such a pair would loop forever.
        if (!visitados.insert(seq).second) break;
        // All the fields move together, because the next round binds company, complement, party
        // and return flag from here. One left behind would mix two documents in the same search.
        atual.sequencial_nota_entrada = seq;
        atual.codigo_empresa = q.FieldByName("CODIGO_EMPRESA").AsFloat();
        atual.Nota_Entrada = q.FieldByName("NOTA_ENTRADA").AsFloat();
        atual.Serie = q.FieldByName("SERIE").AsString();
        atual.Nota_Complemento = q.FieldByName("NOTA_COMPLEMENTO").AsFloat();
        atual.Serie_Complemento = q.FieldByName("SERIE_COMPLEMENTO").AsString();
        atual.cod_cli_for = q.FieldByName("COD_CLI_FOR").AsFloat();
        atual.devolucao = int(q.FieldByName("DEVOLUCAO").AsInteger());
    }
    Q_BuscaNFOrigem->Close();
    return atual;
}

// ---- after the save and the delete ---------------------------------------------------------

void TF_Nota_Entrada_Novo::Q_Nota_EntradaAfterPost(db::TDataSet& DataSet) {
    db::TDataSet& d = DataSet;
    // Once saved, category and company can no longer be changed in the detail, as the save was
    // checked against them. A field that is still empty stays open.
    if (TNotaEntradaDetalheMembros* m = Membros(DetalheNovo)) {
        if (!d.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").IsNull()) {
            if (m->DBEdit28) {
                m->DBEdit28->SetEnabled(false);
                m->DBEdit28->Color = vcl::clMenu;
            }
            if (m->b_categoria) m->b_categoria->SetEnabled(false);
        }
        if (!d.FieldByName("CODIGO_EMPRESA").IsNull()) {
            if (m->DBEdit5) {
                m->DBEdit5->SetEnabled(false);
                m->DBEdit5->Color = vcl::clMenu;
            }
            if (m->b_empresa) m->b_empresa->SetEnabled(false);
        }
    }
    // A closed note that the firm does not print settles its linked return report, which is set to
    // "I". Being in the after-post event, this runs only when no rule refused the save.
    if (Texto(d, "DESCRICAO_SITUACAO") == "FECHADA" && d.FieldByName("IMPRIME_NOTA").AsInteger() == 0 &&
        !d.FieldByName("ID_BOLETIM_OCORRENCIA_DEV").IsNull()) {
        Consulta q;
        q.Linha("UPDATE /*PRG #1753*/ korva_ven.boletim_ocorrencia_dev")
            .Linha("SET situacao = 'I'")
            .Linha("WHERE id_boletim_ocorrencia_dev = :id_boletim_ocorrencia_dev");
        q.ParamByName("ID_BOLETIM_OCORRENCIA_DEV").SetValue(d.FieldByName("ID_BOLETIM_OCORRENCIA_DEV").Value());
        q.ExecSQL();
    }
    // Half a reference counts as none: if either the number or the series of the complement is
    // missing, the note is unlinked from its occurrence. This applies only where the divergence
    // console is in use.
    if (Q_NotaEntradaParametro->Active() &&
        Q_NotaEntradaParametro->FieldByName("UTILIZA_CONSOLE_DIVERGENCIA").AsInteger() == 1 &&
        (d.FieldByName("NOTA_COMPLEMENTO").IsNull() || d.FieldByName("SERIE_COMPLEMENTO").IsNull())) {
        Consulta q;
        q.Linha(" begin    ")
            .Linha("    korva_mat.pkg_nota_entrada.desvincular_ocorrencia(:p_sequencial_nota_entrada); ")
            .Linha(" end;    ");
        q.ParamByName("P_SEQUENCIAL_NOTA_ENTRADA").SetValue(d.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
        q.ExecSQL();
    }
}

void TF_Nota_Entrada_Novo::Q_Nota_EntradaBeforeDelete(db::TDataSet& DataSet) {
    // Runs before the row is removed. Any purchase order still linked to the note raises EAbort
    // through Recusa, and the delete does not take place.
    Consulta q;
    q.Linha("SELECT *  ")
        .Linha("  FROM korva_mat.ordem_compra_entregue ")
        .Linha(" WHERE sequencial_nota_entrada = :p_sequencial_nota_entrada ");
    q.ParamByName("P_SEQUENCIAL_NOTA_ENTRADA").SetValue(DataSet.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    q.Open();
    if (!q.IsEmpty())
        Recusa("NÃO FOI POSSÍVEL EXCLUIR A NOTA PORQUE POSSUI ORDEM DE COMPRA. EXCLUA A ORDEM DE COMPRA ANTES DE EXCLUIR "
               "A NOTA",
               vcl::mtError);
}
