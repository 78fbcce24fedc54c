-- Whether titles are approved when their inbound note closes, and whether
-- a title's creator may approve it.
ALTER TABLE KORVA_FIN.PARAMETROS ADD (
  APROVA_TITULO_FECHAMENTO_NOTA  NUMBER(1),
  PERMITE_APROVACAO_CRIADOR      NUMBER(1)
);
