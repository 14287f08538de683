/*
 * Describes this app to the random user as plain data: store keys, component classes, published
 * fields, object names and a starting balance. Classes, fields and objects are given as strings,
 * so renaming one elsewhere still compiles, and the name here has to be changed along with it.
 */
#include "app/MonkeyRules.h"

#include "content/StoreKeyTypes.h"
#include "content/StoreKeys.h"

eng::MonkeyRules AppMonkeyRules() {
    eng::MonkeyRules rules;
    // Hands over the function itself, not a result, so types can be asked for key by key.
    rules.registeredType = &StoreKeys::RegisteredType;
    rules.coinKey = StoreKeys::kGameCoin;
    rules.writingBoxClasses = {"CLineList"};
    rules.guideField = "guide";
    // Screen states, questions, kana shown, dialogs, menu tabs and pages, the test's count-down.
    rules.stateFields = {"m_nScreenType", "m_nQuestionCount", "m_nNihongoNumber",
                         "m_bDialogOpen", "m_nTabNumber",     "m_nSubMenuPageNumber",
                         "m_nDialogType", "m_nCount"};
    // An object name, not a class; the demo screen finds its dim layer under the same one.
    rules.dimLayer = "Dialog";
    rules.dialogClasses = {"CLoginSceneDialogBox",
                           "CLoginSceneInAppAds",
                           "CMainMenuSceneDialogBox",
                           "CMainMenuSceneCommonDiaogBox",
                           "CMainMenuUnlockAnimation",
                           "CWritePracticeSceneDialogBox",
                           "CWritePracticeSceneMovieDialogBox",
                           "CWritePracticeSceneUnlockAnimation",
                           "CWritePracticeDialogUnLock",
                           "CPicturePracticeSceneDialogReturnMenu",
                           "CPicturePracticeSceneMovieDialog",
                           "CTestSceneMovieDialogBox",
                           "CTestSceneTestExitDialog",
                           "CTestSceneUnlockAnimation"};
    rules.dimmingObjects = {"Loading", "QuickMenu", "BackgroundLight"};
    rules.dialogFlags = {"m_bDialogOpen"};
    // Pairs of store key and value: 20000 under the key that coinKey names above, and 1 under each
    // of the other three.
    rules.savings = {{StoreKeys::kGameCoin, 20000},
                     {StoreKeys::kTestTabBuy, 1},
                     {StoreKeys::kWorldRecordChallengOpen, 1},
                     {StoreKeys::kWorldRecordChallengOpenReady, 1}};
    return rules;
}
