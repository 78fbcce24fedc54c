-- The departure times the billing asks for before it bills a loading list
-- (HORARIO_SAIDA, and HORARIO_SAIDA_REMESSA of the simple-remittance
-- invoices of an export list, EXPORTACAO = 1), typed by hand on the list.
ALTER TABLE KORVA_VEN.ROMANEIO ADD (
  HORARIO_SAIDA          VARCHAR2(8),
  HORARIO_SAIDA_REMESSA  VARCHAR2(8),
  EXPORTACAO             NUMBER(1)
);
