-- A related document may point at an NF-e of the system instead of a key.
ALTER TABLE KORVA_MAT.NOTA_SAIDA_DOCUMENTOS ADD (
  ID_NOTA_FISCAL_REFERENCIADA  NUMBER
);
