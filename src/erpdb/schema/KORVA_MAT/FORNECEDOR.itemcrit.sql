-- The supplier's legal name, shown beside its code on inbound invoices.
ALTER TABLE KORVA_MAT.FORNECEDOR ADD (
  RAZAO_SOCIAL  VARCHAR2(150)
);
