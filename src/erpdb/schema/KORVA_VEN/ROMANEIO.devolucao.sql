-- 1 on a loading list released at once, as the one of a rebilled return.
ALTER TABLE KORVA_VEN.ROMANEIO ADD (
  LIBERADO  NUMBER(1)
);
