-- Kinds of bank movement, by a three-letter code ("DEP", "CHQ"...): TIPO
-- "C" credit, "D" debit.
CREATE TABLE KORVA_FIN.ESPECIE_MOVIMENTO (
  CODIGO_ESPECIE_MOVIMENTO  VARCHAR2(3) NOT NULL PRIMARY KEY,
  TIPO                      VARCHAR2(1)
);
