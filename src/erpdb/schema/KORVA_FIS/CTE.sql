-- Electronic bills of lading (CT-e) as the native manager reads them.
CREATE TABLE KORVA_FIS.CTE (
  ID_CTE                      NUMBER NOT NULL PRIMARY KEY,
  CODIGO_EMPRESA              NUMBER,
  NUMERO_DOCUMENTO            NUMBER,
  SITUACAO                    VARCHAR2(1),
  FORMA_EMISSAO               NUMBER,
  ID_CATEGORIA_CTE            NUMBER,
  JUSTIFICATIVA_CANCELAMENTO  VARCHAR2(256),
  DATA_CANCELAMENTO           DATE,
  OBSERVACOES_GERAIS          VARCHAR2(4000)
);
