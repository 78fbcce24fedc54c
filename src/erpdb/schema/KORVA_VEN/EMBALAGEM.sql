-- Packagings: the box's own weight and the individual packs inside it.
CREATE TABLE KORVA_VEN.EMBALAGEM (
  ID_EMBALAGEM                     NUMBER NOT NULL PRIMARY KEY,
  DESCRICAO                        VARCHAR2(100),
  PESO_EMBALAGEM_INDIVIDUAL        NUMBER(15,4),
  QUANTIDADE_EMBALAGEM_INDIVIDUAL  NUMBER(15,3)
);
