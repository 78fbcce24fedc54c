-- Kinds of bank movement: TIPO "C" credit, "D" debit.
CREATE TABLE KORVA_FIN.ESPECIE_MOVIMENTO (
  CODIGO_ESPECIE_MOVIMENTO  NUMBER NOT NULL PRIMARY KEY,
  DESCRICAO                 VARCHAR2(100),
  TIPO                      VARCHAR2(1)
);
