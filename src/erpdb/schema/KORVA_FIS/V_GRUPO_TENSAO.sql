-- The voltage groups of energy bills (code and name).
CREATE TABLE KORVA_FIS.V_GRUPO_TENSAO (
  CODIGO     NUMBER NOT NULL PRIMARY KEY,
  DESCRICAO  VARCHAR2(100)
);
