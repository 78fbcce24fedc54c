// The single-value lookups of the document builders both manager screens
// share, and the technical-note switch of the MDF-e and coupon texts.
#include "db/Database.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "fiscal/U_eDoc_Base.h"
#include "foundation/U_KORVA.h"
#include "vcl/StdCtrls.h"

namespace {

// The first column of the query's first row as text; "" without a row.
std::string PrimeiroTexto(db::TQuery& q) {
    // The query is opened here, so callers bind their parameters first. A missing row and a NULL
    // column both come back as "", and callers cannot tell them apart.
    q.Open();
    return q.IsEmpty() || q.Fields(0).IsNull() ? std::string() : q.Fields(0).AsString();
}

// Works like PrimeiroTexto for numbers: 0 stands for no row and for NULL as well as for a stored
// zero.
double PrimeiroNumero(db::TQuery& q) {
    q.Open();
    return q.IsEmpty() || q.Fields(0).IsNull() ? 0 : q.Fields(0).AsFloat();
}

}  // namespace

// Gives the key that the two KORVA_PDV lookups below take as `categoria`, or 0 when the coupon is
// not found or has no category.
double TF_eDoc_Base::buscarCategoriaCupom(double idCupom) {
    auto q = NovaConsulta({"SELECT SEQUENCIAL_CATEGORIA_PEDIDO FROM KORVA_PDV.CUPOM WHERE ID_CUPOM = :CUPOM"});
    q->ParamByName("CUPOM").SetAsFloat(idCupom);
    return PrimeiroNumero(*q);
}

// The caller's string is overwritten even when nothing is found, so an earlier value in `cnpj`
// does not survive as a default.
void TF_eDoc_Base::buscarCnpjIntermediadorCupom(double categoria, std::string& cnpj) {
    auto q = NovaConsulta({"SELECT CNPJ_INTERMEDIADOR FROM KORVA_PDV.CATEGORIA_PEDIDO "
                           "WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA"});
    q->ParamByName("CATEGORIA").SetAsFloat(categoria);
    cnpj = PrimeiroTexto(*q);
}

void TF_eDoc_Base::buscarIdentificacaoPerfilCupom(double categoria, std::string& perfil) {
    auto q = NovaConsulta({"SELECT IDENTIFICACAO_PERFIL FROM KORVA_PDV.CATEGORIA_PEDIDO "
                           "WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA"});
    q->ParamByName("CATEGORIA").SetAsFloat(categoria);
    perfil = PrimeiroTexto(*q);
}

// Unlike the coupon lookup, this takes the document's own id and reaches the category through the
// subquery, in the KORVA_VEN table. An unknown invoice or one with a NULL category makes the
// subquery NULL, which matches no row, so `cnpj` becomes "".
void TF_eDoc_Base::buscarCnpjIntermediadorNFe(double id_nota_fiscal, std::string& cnpj) {
    auto q = NovaConsulta({"SELECT CNPJ_INTERMEDIADOR FROM KORVA_VEN.CATEGORIA_PEDIDO",
                           " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = (SELECT CATEGORIA FROM KORVA_NFE.NOTA_FISCAL",
                           "                                        WHERE ID_NOTA_FISCAL = :NOTA_FISCAL)"});
    q->ParamByName("NOTA_FISCAL").SetAsFloat(id_nota_fiscal);
    cnpj = PrimeiroTexto(*q);
}

void TF_eDoc_Base::buscarIdentificacaoPerfilNFe(double id_nota_fiscal, std::string& perfil) {
    auto q = NovaConsulta({"SELECT IDENTIFICACAO_PERFIL FROM KORVA_VEN.CATEGORIA_PEDIDO",
                           " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = (SELECT CATEGORIA FROM KORVA_NFE.NOTA_FISCAL",
                           "                                        WHERE ID_NOTA_FISCAL = :NOTA)"});
    q->ParamByName("NOTA").SetAsFloat(id_nota_fiscal);
    perfil = PrimeiroTexto(*q);
}

void TF_eDoc_Base::buscarFormatoLayoutArquivo(double id_layout, std::string& formato) {
    auto q = NovaConsulta({" SELECT FORMATO FROM KORVA_VEN.LAYOUT_ARQUIVO_EXP_REC WHERE ID_LAYOUT_ARQUIVO_EXP_REC = :PARAMETRO"});
    q->ParamByName("PARAMETRO").SetAsFloat(id_layout);
    formato = PrimeiroTexto(*q);
}

// NVL covers only a category whose flag is NULL. A CT-e without a category drops out of the join
// and leaves no row, which PrimeiroNumero turns into the same 0.
double TF_eDoc_Base::documentoEmitidoForaSistema(double id_cte) {
    auto q = NovaConsulta({"SELECT NVL(CT.DOCUMENTO_EMITIDO_FORA_SISTEMA, 0)",
                           "  FROM KORVA_FIS.CATEGORIA_CTE CT, KORVA_FIS.CTE C",
                           " WHERE CT.ID_CATEGORIA_CTE = C.ID_CATEGORIA_CTE AND C.ID_CTE = :ID_CTE"});
    q->ParamByName("ID_CTE").SetAsFloat(id_cte);
    return PrimeiroNumero(*q);
}

bool TF_eDoc_Base::notaTecnicaVigente(const std::string& codigo, double versao, double documento) {
    const rtl::TDateTime vigencia = RetornaDataVigenciaNotaTecnicaMDFe(codigo, versao, documento);
    // The lower bound is strict because 1 January 2021 is what the MDF-e lookup returns when it
    // cannot find the document. That date gives false, while 2 January 2021 gives true once the
    // server date has reached it.
    return vigencia.Value > rtl::EncodeDate(2021, 1, 1).Value && vigencia.Value <= U_KORVA::RetornaDataServidor().Value;
}

// `documento` has to be an MDF-e id, since the date lookup finds the company and model through it.
bool TF_eDoc_Base::notaTecnica2021001Vigente(double documento) {
    return notaTecnicaVigente("2021.001", 1.01, documento);
}

// ---- technical-note dates -------------------------------------------------------------------

namespace {

rtl::TDateTime DataVigencia(const std::string& banco, const std::string& CodTecnico, const std::string& Modelo,
                            const std::string& Ambiente, double Versao, double Empresa) {
    db::TQuery q;
    q.SetDatabaseName(banco);
    q.SQL().Add("SELECT korva_pdv.datavigencianotatecnica(:CODTECNICO, :EMPRESA, :MODELO_DOCUMENTO, :VERSAO, :AMBIENTE)");
    q.SQL().Add("       AS DATA_VIGENCIA FROM DUAL");
    q.ParamByName("CODTECNICO").SetAsString(CodTecnico);
    q.ParamByName("EMPRESA").SetAsFloat(Empresa);
    q.ParamByName("MODELO_DOCUMENTO").SetAsString(Modelo);
    q.ParamByName("VERSAO").SetAsFloat(Versao);
    q.ParamByName("AMBIENTE").SetAsString(Ambiente);
    q.Open();
    // A SELECT from DUAL yields one row, so the field is read without a test for an empty result.
    return q.FieldByName("DATA_VIGENCIA").AsDateTime();
}

}  // namespace

rtl::TDateTime TF_eDoc_Base::RetornaDataVigenciaNotaTecnica(const std::string& CodTecnico,
                                                              const std::string& ModeloDocumento,
                                                              const std::string& Ambiente, double Versao,
                                                              double Empresa) {
    return DataVigencia("Data_Base", CodTecnico, ModeloDocumento, Ambiente, Versao, Empresa);
}

// Asks the same database function as the lookup above, but over the coupon connection, whose name
// is read anew at each call.
rtl::TDateTime TF_eDoc_Base::RetornaDataVigenciaNotaTecnicaFD(const std::string& CodTecnico,
                                                                const std::string& ModeloDocumento,
                                                                const std::string& Ambiente, double Versao,
                                                                double Empresa) {
    return DataVigencia(ConexaoCupom().DatabaseName(), CodTecnico, ModeloDocumento, Ambiente, Versao, Empresa);
}

rtl::TDateTime TF_eDoc_Base::RetornaDataVigenciaNotaTecnicaMDFe(const std::string& CodTecnico, double Versao,
                                                                  double IdMDFe) {
    double empresa = 0;
    std::string modelo;
    // This fallback must stay equal to the bound in notaTecnicaVigente: one day later, and an
    // unknown MDF-e would count as having the note in force.
    if (!consultarEmpresaModeloMDFe(IdMDFe, empresa, modelo)) return rtl::EncodeDate(2021, 1, 1);
    return RetornaDataVigenciaNotaTecnica(CodTecnico, modelo, LetraAmbiente(), Versao, empresa);
}

// The environment sent to the database is the first character of the label on screen, so rewording
// the caption changes the query's parameter. "Homologação" gives "H"; an empty caption gives "P".
std::string TF_eDoc_Base::LetraAmbiente() {
    const std::string t = lblAmbiente->Caption();
    return t.empty() ? std::string("P") : t.substr(0, 1);
}
