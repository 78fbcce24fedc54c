-- The queue of documents the tax service reports as addressed to the firm,
-- one row per document; the key comes from its sequence when the insert
-- leaves it out.
CREATE TABLE KORVA_FIS.MDE_CONSULTARETORNO (
  ID_MDECONSULTARETORNO  NUMBER DEFAULT KORVA_FIS.SQ_MDE_CONSULTARETORNO.NEXTVAL NOT NULL PRIMARY KEY,
  CODIGO_EMPRESA         NUMBER,
  CHAVE                  VARCHAR2(44),
  SITUACAO_NFE           VARCHAR2(30),
  TIPO_CONSULTA          VARCHAR2(3),
  ARQUIVO_XML_INVALIDO   VARCHAR2(1)
);
