-- The entity's state registration (or identity number) as the manual
-- invoices print it for the recipient.
ALTER TABLE KORVA_VEN.ENTIDADE ADD (
  RG_INSCRICAO  VARCHAR2(20)
);
