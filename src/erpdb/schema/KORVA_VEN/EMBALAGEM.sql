-- Packagings: the box a product is packed in.
CREATE TABLE KORVA_VEN.EMBALAGEM (
  ID_EMBALAGEM                     NUMBER NOT NULL PRIMARY KEY,
  DESCRICAO                        VARCHAR2(100)
);
