-- The divergences the database validation finds on an inbound note: TIPO
-- 'O' mandatory (the note stays divergent), 'A' a warning; TIPO_DIVERGENCIA
-- 'RF' for the physical reception; SITUACAO 'R' once resolved.
CREATE TABLE KORVA_MAT.NOTA_ENTRADA_DIVERGENCIA (
  ID_NOTA_ENTRADA_DIVERGENCIA  NUMBER NOT NULL PRIMARY KEY,
  SEQUENCIAL_NOTA_ENTRADA      NUMBER NOT NULL,
  DESCRICAO                    VARCHAR2(500),
  VALOR_A                      VARCHAR2(100),
  VALOR_B                      VARCHAR2(100),
  TIPO                         VARCHAR2(1),
  TIPO_DIVERGENCIA             VARCHAR2(2),
  SITUACAO                     VARCHAR2(1)
);
