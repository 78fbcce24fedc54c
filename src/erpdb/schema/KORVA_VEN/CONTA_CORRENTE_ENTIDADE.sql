-- Entries of an entity's current account; DOCUMENTO is the number of the
-- outbound note an entry came from, rewritten when the note is printed.
CREATE TABLE KORVA_VEN.CONTA_CORRENTE_ENTIDADE (
  ID_CONTA_CORRENTE_ENTIDADE  NUMBER NOT NULL PRIMARY KEY,
  ID_ENTIDADE                 NUMBER,
  CODIGO_EMPRESA              NUMBER,
  SEQUENCIAL_NOTA_SAIDA       NUMBER,
  DOCUMENTO                   NUMBER,
  DATA_CRIACAO                DATE,
  TIPO                        VARCHAR2(1),
  VALOR                       NUMBER(15,2),
  HISTORICO                   VARCHAR2(200)
);
