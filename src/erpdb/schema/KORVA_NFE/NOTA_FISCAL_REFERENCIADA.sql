-- The documents an NF-e refers to (NFref), as its record was last built.
CREATE TABLE KORVA_NFE.NOTA_FISCAL_REFERENCIADA (
  ID_NOTA_FISCAL  NUMBER NOT NULL,
  CHAVE_ACESSO    VARCHAR2(44) NOT NULL
);
