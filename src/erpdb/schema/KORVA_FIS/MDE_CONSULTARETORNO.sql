-- The queue of documents the tax service reports as addressed to the firm,
-- one row per document: written by the distribution download outside the
-- module (origin "A"), by the manual import of a file (origin "M") or by the
-- cargo system's CT-e import; an insert that leaves the key out takes the
-- next one of its sequence.
CREATE TABLE KORVA_FIS.MDE_CONSULTARETORNO (
  ID_MDECONSULTARETORNO       NUMBER DEFAULT KORVA_FIS.SQ_MDECONSULTARETORNO.NEXTVAL NOT NULL PRIMARY KEY,
  CODIGO_EMPRESA              NUMBER,
  NSU                         NUMBER,
  HANDLE                      VARCHAR2(60),
  CHAVE                       VARCHAR2(44),
  DHEMI                       DATE,
  TIPO_CONSULTA               VARCHAR2(3),
  SERIE                       NUMBER(3),
  NNF                         NUMBER(9),
  VALOR_TOTAL                 NUMBER(15,2),
  CNPJ_EMITENTE               VARCHAR2(18),
  NOME_EMITENTE               VARCHAR2(200),
  SITUACAO_NFE                VARCHAR2(30),
  CIENCIAOPERACAO_CONFIRMADA  VARCHAR2(1),
  XML_DOWNLOAD                VARCHAR2(1),
  XML_EXPORTADO               VARCHAR2(1),
  ARQUIVO_XML_INVALIDO        VARCHAR2(1),
  DATA_HORA_CRIACAO           DATE,
  WEBSERVICE_RETORNO          VARCHAR2(4000),
  CHAVE_IMPORTADAMANUAL       VARCHAR2(1),
  IGNORAR_IMPORTACAO          NUMBER(1),
  ORIGEM_XML                  VARCHAR2(1)
);
