-- The state an outbound invoice goes to, beside its origin state (UF).
ALTER TABLE KORVA_MAT.NOTA_SAIDA ADD (
  UF_DEST  VARCHAR2(2)
);
