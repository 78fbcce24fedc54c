-- The demo's products bill under their registered names: those registered
-- without a billing description of their own take it.
UPDATE KORVA_VEN.PRODUTO SET DESCRICAO_FATURAMENTO = DESCRICAO WHERE DESCRICAO_FATURAMENTO IS NULL;
