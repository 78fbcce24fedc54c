-- The weighing check before billing: the difference between the truck's
-- weighing and what was loaded (0 within tolerance) and who released a
-- divergence, when and why.
ALTER TABLE KORVA_VEN.ROMANEIO ADD (
  DIFERENCA_PESO                NUMBER(15,3),
  USUARIO_LIBERACAO_PESO        VARCHAR2(30),
  DATA_LIBERACAO_PESO           DATE,
  JUSTIFICATIVA_LIBERACAO_PESO  VARCHAR2(1020)
);
