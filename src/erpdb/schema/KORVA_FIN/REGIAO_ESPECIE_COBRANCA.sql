-- The charge species a sales region allows; a region without rows allows
-- every species.
CREATE TABLE KORVA_FIN.REGIAO_ESPECIE_COBRANCA (
  SEQUENCIAL_REGIAO_VENDA  NUMBER NOT NULL,
  ID_ESPECIE_COBRANCA      NUMBER NOT NULL
);
