-- The connection types of energy bills (code and name).
CREATE TABLE KORVA_FIS.V_TIPO_LIGACAO (
  CODIGO     NUMBER NOT NULL PRIMARY KEY,
  DESCRICAO  VARCHAR2(100)
);
