-- The carrier's person type ("J" legal, "F" natural), which the outbound
-- invoice forms cut its tax number by.
ALTER TABLE KORVA_VEN.TRANSPORTADORA ADD (
  TIPO_PESSOA  VARCHAR2(1)
);
