-- Whether the employee may release prices outside his release bands.
ALTER TABLE KORVA_RH.FUNCIONARIO ADD (
  PERMITE_PREC_FORA_FX_LIBERACAO  NUMBER(1)
);
