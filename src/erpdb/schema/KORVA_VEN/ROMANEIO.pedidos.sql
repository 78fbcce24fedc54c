-- 1 once the loading list left expedition.
ALTER TABLE KORVA_VEN.ROMANEIO ADD (
  EXPEDIDO  NUMBER(1)
);
