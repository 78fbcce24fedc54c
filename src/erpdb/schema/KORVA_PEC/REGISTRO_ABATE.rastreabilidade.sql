-- The species of the slaughtered animal, printed on the delivery receipt's
-- traceability lines.
ALTER TABLE KORVA_PEC.REGISTRO_ABATE ADD (
  ID_ESPECIE  NUMBER
);
